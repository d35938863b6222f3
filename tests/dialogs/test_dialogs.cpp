// The slider-spin-box control, the program's message box and error box, the
// quality, preferences, welcome and About dialogs.

#include "aboutdlg.h"
#include "mainwindow.h"
#include "messagedlg.h"
#include "modaldialogs.h"
#include "qualitydlg.h"
#include "settingsdlg.h"
#include "sliderspinbox.h"
#include "testenvironment.h"
#include "welcomedlg.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QUrlQuery>
#include <QtTest>

namespace {

// Catches the addresses handed to the desktop's URL opener.
class UrlCatcher : public QObject {
    Q_OBJECT

public slots:
    void open(const QUrl& url)
    {
        opened << url;
    }

public:
    QList<QUrl> opened;
};

}

class DialogsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void sliderSpinBox_TypedValue_MovesSliderAndEmitsOnce();
    void sliderSpinBox_ClampsAndStaysQuietOnSameValue();
    void messageDlg_ReturnsRoleOfClickedButton_data();
    void messageDlg_ReturnsRoleOfClickedButton();
    void errorBox_Returns0_ForOkAndEscape_data();
    void errorBox_Returns0_ForOkAndEscape();
    void showError_ShowsTextWithOneOkButton();
    void qualityDlg_RangeAndInitialValue();
    void settingsDlg_ListsEnglishFirst_And_SelectsExactCodes();
    void welcome_SubscriptionAddress_data();
    void welcome_SubscriptionAddress();
    void welcome_SubscribeOpensPageWithStoredLocale();
    void welcome_EmptyAddress_ShowsMessage_And_OpensNothing();
    void about_LinksPointToTheVendorSite();

private:
    UrlCatcher catcher;
};

void DialogsTest::initTestCase()
{
    Q_INIT_RESOURCE(vellify);
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
}

void DialogsTest::sliderSpinBox_TypedValue_MovesSliderAndEmitsOnce()
{
    SliderSpinBox box(nullptr);
    box.spinBox->setRange(1, 500);
    box.slider->setRange(1, 500);
    QSignalSpy changed(&box, &SliderSpinBox::valueChanged);

    box.spinBox->setValue(250);

    QCOMPARE(box.slider->value(), 250);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), 250);
}

void DialogsTest::sliderSpinBox_ClampsAndStaysQuietOnSameValue()
{
    SliderSpinBox box(nullptr);
    box.spinBox->setRange(1, 500);
    box.slider->setRange(1, 500);
    QSignalSpy changed(&box, &SliderSpinBox::valueChanged);

    box.slider->setValue(1000);
    box.slider->setValue(500);

    QCOMPARE(box.spinBox->value(), 500);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), 500);
}

void DialogsTest::messageDlg_ReturnsRoleOfClickedButton_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("result");

    QTest::newRow("yes") << "Yes" << 5;
    QTest::newRow("no") << "No" << 6;
    QTest::newRow("cancel") << "Cancel" << 1;
    QTest::newRow("escape") << QString() << 0;
}

void DialogsTest::messageDlg_ReturnsRoleOfClickedButton()
{
    QFETCH(QString, button);
    QFETCH(int, result);
    MessageDlg question(nullptr);
    question.messageLabel->setText(QStringLiteral("Save?"));
    question.buttonBox->addButton(QStringLiteral("Yes"), QDialogButtonBox::YesRole);
    question.buttonBox->addButton(QStringLiteral("No"), QDialogButtonBox::NoRole);
    question.buttonBox->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    testsupport::whenShown<MessageDlg>(&question, [button](MessageDlg* modal) {
        if (button.isEmpty()) {
            QTest::keyClick(modal, Qt::Key_Escape);
            return;
        }
        for (auto* push : modal->findChildren<QPushButton*>()) {
            if (push->text() == button)
                push->click();
        }
    });

    QCOMPARE(question.exec(), result);
}

void DialogsTest::errorBox_Returns0_ForOkAndEscape_data()
{
    QTest::addColumn<bool>("escape");

    QTest::newRow("OK") << false;
    QTest::newRow("Escape") << true;
}

void DialogsTest::errorBox_Returns0_ForOkAndEscape()
{
    QFETCH(bool, escape);
    MessageDlg box(nullptr);
    box.buttonBox->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    testsupport::whenShown<MessageDlg>(&box, [escape](MessageDlg* modal) {
        if (escape)
            QTest::keyClick(modal, Qt::Key_Escape);
        else
            modal->findChild<QPushButton*>()->click();
    });

    QCOMPARE(box.exec(), 0);
}

void DialogsTest::showError_ShowsTextWithOneOkButton()
{
    testsupport::TemporarySettings settings;
    MainWindow window;
    QString shownText;
    QStringList buttons;
    testsupport::whenShown<MessageDlg>(&window, [&](MessageDlg* modal) {
        shownText = modal->findChild<QLabel*>()->text();
        for (auto* push : modal->findChildren<QPushButton*>())
            buttons << push->text();
        QTest::keyClick(modal, Qt::Key_Escape);
    });

    window.showError(QStringLiteral("Cannot read file x.png."));

    QCOMPARE(shownText, QStringLiteral("Cannot read file x.png."));
    QCOMPARE(buttons, QStringList { QStringLiteral("OK") });
}

void DialogsTest::qualityDlg_RangeAndInitialValue()
{
    QualityDlg dialog(nullptr);

    QCOMPARE(dialog.qualityBox->slider->value(), 80);
    QCOMPARE(dialog.qualityBox->slider->minimum(), 10);
    QCOMPARE(dialog.qualityBox->slider->maximum(), 100);
    QCOMPARE(dialog.qualityBox->spinBox->minimum(), 10);
    QCOMPARE(dialog.qualityBox->spinBox->maximum(), 100);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Quality"));
    QCOMPARE(dialog.layout()->sizeConstraint(), QLayout::SetFixedSize);
}

void DialogsTest::settingsDlg_ListsEnglishFirst_And_SelectsExactCodes()
{
    SettingsDlg dialog(nullptr);

    QCOMPARE(dialog.languageCombo->itemText(0), QStringLiteral("English"));
    QCOMPARE(dialog.languageCombo->itemData(0).toString(), QStringLiteral("en"));
    QVERIFY(dialog.selectLocale(QStringLiteral("en")));
    QCOMPARE(dialog.selectedLocale(), QStringLiteral("en"));
    QVERIFY(!dialog.selectLocale(QStringLiteral("EN")));
    QVERIFY(!dialog.selectLocale(QStringLiteral("de_DE")));
    QCOMPARE(dialog.selectedLocale(), QStringLiteral("en"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Preferences"));
}

void DialogsTest::welcome_SubscriptionAddress_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("email");

    QTest::newRow("plain") << "de"
                           << "jane@example.com";
    QTest::newRow("delimiters in the address") << "pt_BR"
                                               << "a&platform=mac#x=y+z@example.com";
    QTest::newRow("spaces and percent") << "fr"
                                        << " 100% me@example.com ";
}

void DialogsTest::welcome_SubscriptionAddress()
{
    QFETCH(QString, locale);
    QFETCH(QString, email);

    const QUrl url = WelcomeDlg::subscriptionUrl(locale, email);

    QVERIFY(url.isValid());
    QCOMPARE(url.path(), QStringLiteral("/subscribe.php"));
    QVERIFY(!url.hasFragment());
    const QString query = url.query(QUrl::FullyEncoded);
    QStringList keys;
    for (const QString& field : query.split(QLatin1Char('&')))
        keys << field.section(QLatin1Char('='), 0, 0);
    QCOMPARE(keys, QStringList({ "product", "platform", "locale", "email" }));
    const QUrlQuery fields(url);
    QCOMPARE(fields.queryItemValue(QStringLiteral("product"), QUrl::FullyDecoded), QStringLiteral("vellify"));
    QCOMPARE(fields.queryItemValue(QStringLiteral("platform"), QUrl::FullyDecoded), WelcomeDlg::platformCode());
    QCOMPARE(fields.queryItemValue(QStringLiteral("locale"), QUrl::FullyDecoded), locale);
    QCOMPARE(QUrl::fromPercentEncoding(query.section(QStringLiteral("email="), 1).toLatin1()), email);
}

void DialogsTest::welcome_SubscribeOpensPageWithStoredLocale()
{
    testsupport::TemporarySettings settings;
    settings.set(QStringLiteral("Settings/Locale"), QStringLiteral("de"));
    WelcomeDlg dialog(nullptr);
    dialog.emailEdit->setText(QStringLiteral("jane@example.com"));
    catcher.opened.clear();

    dialog.subscribe();

    QCOMPARE(catcher.opened.size(), 1);
    QCOMPARE(
        catcher.opened.first(), WelcomeDlg::subscriptionUrl(QStringLiteral("de"), QStringLiteral("jane@example.com")));
#ifndef Q_OS_WIN
    QCOMPARE(WelcomeDlg::platformCode(), QSysInfo::kernelType());
#endif
}

void DialogsTest::welcome_EmptyAddress_ShowsMessage_And_OpensNothing()
{
    testsupport::TemporarySettings settings;
    WelcomeDlg dialog(nullptr);
    catcher.opened.clear();
    QString shown;
    testsupport::whenShown<QMessageBox>(&dialog, [&shown](QMessageBox* box) {
        shown = box->text();
        box->accept();
    });

    dialog.subscribe();

    QCOMPARE(shown, QStringLiteral("Empty email"));
    QVERIFY(catcher.opened.isEmpty());
}

void DialogsTest::about_LinksPointToTheVendorSite()
{
    AboutDlg dialog(nullptr);

    QVERIFY(dialog.supportLabel->text().startsWith(QStringLiteral("Support: <a href='")));
    QVERIFY(dialog.supportLabel->text().contains(QStringLiteral("/support.html' style='color: #307AD3;'>")));
    QVERIFY(dialog.webLabel->text().startsWith(QStringLiteral("Web:&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<a href='")));
    QVERIFY(dialog.supportLabel->openExternalLinks());
    QVERIFY(dialog.webLabel->openExternalLinks());
}

QTEST_MAIN(DialogsTest)
#include "test_dialogs.moc"
