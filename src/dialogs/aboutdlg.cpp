/*
 * Builds the about box once in its constructor: labels with the version and two web links beside
 * the icon, and an OK button below. The widgets are created without a parent; setLayout() at the
 * end hands them to the dialog, which then deletes them.
 */
#include "aboutdlg.h"

#include "vellifyconfig.h"
#include "vendorsite.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

// The address serves as both target and visible text and goes into the markup unescaped, so it
// must hold no quote or markup characters.
QString link(const QString& address)
{
    return QStringLiteral("<a href='") + address + QStringLiteral("' style='color: #307AD3;'>") + address
        + QStringLiteral("</a>");
}

}

AboutDlg::AboutDlg(QWidget* parent)
    : QDialog(parent)
    , supportLabel(nullptr)
    , webLabel(nullptr)
    , iconLabel(nullptr)
{
    auto* titleLabel = new QLabel(QStringLiteral("<h2>Vellify %1</h2><p>Copyright &copy; 2026 Kestrom.<br>"
                                                 "All rights reserved.</p>")
                                      .arg(QStringLiteral(VELLIFY_VERSION)));

    webLabel = new QLabel(QStringLiteral("Web:&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;") + link(vendorPage(QString())));
    webLabel->setTextFormat(Qt::RichText);
    // Also lets the text be selected and the link be reached by keyboard.
    webLabel->setTextInteractionFlags(Qt::TextBrowserInteraction);
    // Without this a click would only emit linkActivated, to which nothing here is connected.
    webLabel->setOpenExternalLinks(true);

    supportLabel = new QLabel(QStringLiteral("Support: ") + link(vendorPage(QStringLiteral("/support.html"))));
    supportLabel->setOpenExternalLinks(true);

    iconLabel = new QLabel;
    // Through QIcon, which takes the @2x picture on a high-density screen.
    iconLabel->setPixmap(QIcon(QStringLiteral(":/img/vellify-icon.png")).pixmap(QSize(128, 128)));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    // OK closes the dialog with the result Accepted.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* textColumn = new QVBoxLayout;
    textColumn->addWidget(titleLabel);
    textColumn->addWidget(webLabel);
    textColumn->addWidget(supportLabel);
    textColumn->addSpacing(50);
    auto* iconColumn = new QVBoxLayout;
    iconColumn->addWidget(iconLabel);
    auto* topRow = new QHBoxLayout;
    topRow->addLayout(iconColumn);
    topRow->addLayout(textColumn);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(buttons);
    auto* layout = new QVBoxLayout;
    layout->addLayout(topRow);
    layout->addLayout(buttonRow);
    setLayout(layout);

    // Removes the "?" button that Windows may put in a dialog's title bar.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Keeps the dialog at its layout's size hint, so the user cannot resize it and it follows the
    // labels' size.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
