#pragma once

// Answers the modal dialogs that a step under test opens (message boxes, the
// quality and preferences dialogs, the file dialogs). An answer is registered
// before the step: it polls every 10 ms for a visible modal dialog of the
// wanted type. The polling timer is a child of owner, so an answer that was
// never needed dies with the window or dialog under test instead of answering
// a later test's dialog.

#include "messagedlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QTimer>

#include <functional>
#include <memory>

namespace testsupport {

template <typename Dialog = QWidget> void whenShown(QObject* owner, std::function<void(Dialog*)> action)
{
    auto* timer = new QTimer(owner);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action]() {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible()) {
            timer->stop();
            timer->deleteLater();
            action(dialog);
        }
    });
    timer->start(10);
}

// Clicks the button with this text in the dialog's button box.
inline void clickButton(QDialog* dialog, const QString& text)
{
    for (QAbstractButton* button : dialog->findChild<QDialogButtonBox*>()->buttons()) {
        if (button->text() == text) {
            button->click();
            return;
        }
    }
}

// Answers the next message box with its first button; the returned text is
// the message, empty while none was shown.
inline std::shared_ptr<QString> answerMessage(QObject* owner)
{
    auto text = std::make_shared<QString>();
    whenShown<MessageDlg>(owner, [text](MessageDlg* box) {
        *text = box->messageLabel->text();
        box->buttonBox->buttons().first()->click();
    });
    return text;
}

// Puts fileName into the dialog's name field. The dialog leaves a name field
// that has the focus alone, and whether it has it yet when a test's answer
// runs depends on how fast the dialog came up: the focus goes first.
inline void selectFileName(QFileDialog* dialog, const QString& fileName)
{
    if (QWidget* focused = dialog->focusWidget())
        focused->clearFocus();
    dialog->selectFile(fileName);
}

// Chooses fileName in the next file dialog, with filter selected when given;
// selectedFilterOnShow receives the filter the dialog came up with.
inline void chooseFile(QObject* owner, const QString& fileName, const QString& filter = QString(),
    std::shared_ptr<QString> selectedFilterOnShow = nullptr)
{
    whenShown<QFileDialog>(owner, [=](QFileDialog* dialog) {
        if (selectedFilterOnShow)
            *selectedFilterOnShow = dialog->selectedNameFilter();
        if (!filter.isEmpty())
            dialog->selectNameFilter(filter);
        selectFileName(dialog, fileName);
        static_cast<QDialog*>(dialog)->accept();
    });
}

// Cancels the next file dialog; the returned values are the directory and the
// filter it came up with.
struct CancelledFileDialog {
    QString directory;
    QString selectedFilter;
    QStringList filters;
    QString caption;
};

inline std::shared_ptr<CancelledFileDialog> cancelFileDialog(QObject* owner)
{
    auto seen = std::make_shared<CancelledFileDialog>();
    whenShown<QFileDialog>(owner, [seen](QFileDialog* dialog) {
        seen->directory = dialog->directory().absolutePath();
        seen->selectedFilter = dialog->selectedNameFilter();
        seen->filters = dialog->nameFilters();
        seen->caption = dialog->windowTitle();
        dialog->reject();
    });
    return seen;
}

}
