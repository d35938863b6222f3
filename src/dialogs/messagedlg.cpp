/*
 * Puts a message above a row of buttons and ends with the clicked button's role as the result.
 */
#include "messagedlg.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

MessageDlg::MessageDlg(QWidget* parent)
    : QDialog(parent)
    , messageLabel(new QLabel(this))
    , buttonBox(new QDialogButtonBox(this))
{
    connect(buttonBox, &QDialogButtonBox::clicked, this, &MessageDlg::clicked);
    auto* layout = new QVBoxLayout;
    layout->addWidget(messageLabel);
    layout->addSpacing(10);
    layout->addWidget(buttonBox);
    setLayout(layout);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

void MessageDlg::clicked(QAbstractButton* button)
{
    // Compare the result with roles, not dialog codes: RejectRole is 1, as QDialog::Accepted is.
    done(buttonBox->buttonRole(button));
}
