/*
 * Builds a dialog with a newsletter box above a start-up check box and an OK button. subscribe()
 * takes the stored language and the typed address, then either reports an empty address or opens
 * the page from subscriptionUrl() in the browser. subscriptionUrl() and platformCode() are static
 * and need no dialog. The check box has no connection here; its state is left to the owner.
 */
#include "welcomedlg.h"

#include "vendorsite.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSysInfo>
#include <QVBoxLayout>

WelcomeDlg::WelcomeDlg(QWidget* parent)
    : QDialog(parent)
    , emailEdit(new QLineEdit(this))
    , showOnStartupCheckBox(new QCheckBox(tr("Show this on startup"), this))
{
    // Widgets created without a parent get one from setLayout(), and are then deleted with the
    // dialog.
    auto* subscribeButton = new QPushButton(tr("Subscribe"));
    connect(subscribeButton, &QPushButton::clicked, this, &WelcomeDlg::subscribe);

    auto* newsletterLabel = new QLabel(tr("Join our newsletter to stay tuned about news, discounts and freebies."));
    newsletterLabel->setWordWrap(true);

    auto* addressRow = new QHBoxLayout;
    addressRow->addWidget(new QLabel(tr("Your Email:")));
    addressRow->addWidget(emailEdit);
    addressRow->addWidget(subscribeButton);

    auto* groupBox = new QGroupBox;
    auto* groupContent = new QVBoxLayout;
    groupContent->addWidget(newsletterLabel);
    groupContent->addLayout(addressRow);
    groupBox->setLayout(groupContent);
    auto* groupLayout = new QVBoxLayout;
    groupLayout->addWidget(groupBox);

    auto* okButton = new QPushButton(QStringLiteral("OK"));
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* bottomRow = new QHBoxLayout;
    bottomRow->addWidget(showOnStartupCheckBox);
    bottomRow->addStretch();
    bottomRow->addWidget(okButton);

    auto* layout = new QVBoxLayout;
    layout->addLayout(groupLayout);
    layout->addLayout(bottomRow);
    setLayout(layout);

    setWindowTitle(tr("Welcome"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString WelcomeDlg::platformCode()
{
#if defined(Q_OS_WIN)
    return QStringLiteral("win");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("mac");
#else
    // kernelType() gives a lower-case name, "linux" on Linux for example.
    return QSysInfo::kernelType();
#endif
}

QUrl WelcomeDlg::subscriptionUrl(const QString& localeCode, const QString& email)
{
    // Encodes the UTF-8 form of the text, so "a&b=c" becomes "a%26b%3Dc". The result is plain
    // ASCII, which fromLatin1() takes unchanged.
    const auto encoded = [](const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); };
    // One arg() call fills the three places in a single pass. With chained calls, a "%26" from an
    // encoded value could be taken for a place marker.
    const QString query = QStringLiteral("product=vellify&platform=%1&locale=%2&email=%3")
                              .arg(encoded(platformCode()), encoded(localeCode), encoded(email));
    QUrl url(vendorPage(QStringLiteral("/subscribe.php")));
    // The query is already encoded, so it is passed on without Qt's tolerant correction.
    url.setQuery(query, QUrl::StrictMode);
    return url;
}

void WelcomeDlg::subscribe()
{
    // The system's locale name serves only until a language has been stored.
    const QString localeCode
        = QSettings().value(QStringLiteral("Settings/Locale"), QLocale::system().name()).toString();
    const QString email = emailEdit->text();
    if (email.isEmpty()) {
        // The program's own picture: the style's stock one is the toolkit's
        // fallback icon on desktops without an icon theme.
        QMessageBox box(QMessageBox::NoIcon, QString(), tr("Empty email"), QMessageBox::Ok, this);
        box.setIconPixmap(QIcon(QStringLiteral(":/img/information.svg")).pixmap(32));
        box.exec();
        return;
    }
    QDesktopServices::openUrl(subscriptionUrl(localeCode, email));
}
