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

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QIcon>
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
    // QDesktopServices finds this method by its name at run time, so it must stay a slot named
    // open that takes one QUrl; a rename would still compile, but no address would arrive.
    void open(const QUrl& url)
    {
        opened << url;
    }

public:
    // Grows with each opened address and is shared by the tests through one catcher, so a test
    // clears it before the step whose openings it counts.
    QList<QUrl> opened;
};

}

// Qt Test runs the private slots as tests after initTestCase(). A slot ending in _data fills the
// rows for the slot of the same name, which then runs once per row and reads its values with
// QFETCH.
class TestDialogs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void sliderSpinBox_Should_MoveSliderAndEmitOnce_When_ValueIsTyped();
    void sliderSpinBox_Should_ClampAndStayQuiet_When_ValueIsUnchanged();
    void messageDlg_Should_ReturnRoleOfClickedButton_data();
    void messageDlg_Should_ReturnRoleOfClickedButton();
    void errorBox_Should_Return0_When_OkOrEscape_data();
    void errorBox_Should_Return0_When_OkOrEscape();
    void showError_Should_ShowTextWithOneOkButton();
    void qualityDlg_Should_HaveItsRangeAndInitialValue();
    void qualityDlg_Should_DisableQuality_While_KeepingIsChecked_data();
    void qualityDlg_Should_DisableQuality_While_KeepingIsChecked();
    void settingsDlg_Should_ListEnglishFirstAndSelectExactCodes();
    void welcome_Should_BuildTheSubscriptionAddress_data();
    void welcome_Should_BuildTheSubscriptionAddress();
    void welcome_Should_OpenSubscribePageWithStoredLocale();
    void welcome_Should_ShowMessageAndOpenNothing_When_AddressIsEmpty();
    void about_Should_LinkToTheVendorSite();

private:
    UrlCatcher catcher;
};

void TestDialogs::initTestCase()
{
    Q_INIT_RESOURCE(vellify);
    // From here on QDesktopServices::openUrl() passes http and https addresses to the catcher
    // instead of starting a browser. Each scheme needs its own registration.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
}

void TestDialogs::sliderSpinBox_Should_MoveSliderAndEmitOnce_When_ValueIsTyped()
{
    SliderSpinBox box(nullptr);
    box.spinBox->setRange(1, 500);
    box.slider->setRange(1, 500);
    // The spy starts after the ranges are set, because setRange() moves a value lying outside the
    // new range and could add a signal of its own.
    QSignalSpy changed(&box, &SliderSpinBox::valueChanged);

    box.spinBox->setValue(250);

    QCOMPARE(box.slider->value(), 250);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), 250);
}

void TestDialogs::sliderSpinBox_Should_ClampAndStayQuiet_When_ValueIsUnchanged()
{
    SliderSpinBox box(nullptr);
    box.spinBox->setRange(1, 500);
    box.slider->setRange(1, 500);
    QSignalSpy changed(&box, &SliderSpinBox::valueChanged);

    // 1000 is cut to the maximum 500, which counts as one change. The second call sets the value
    // the slider already has, so nothing is emitted and the count stays at 1.
    box.slider->setValue(1000);
    box.slider->setValue(500);

    QCOMPARE(box.spinBox->value(), 500);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), 500);
}

void TestDialogs::messageDlg_Should_ReturnRoleOfClickedButton_data()
{
    QTest::addColumn<QString>("button");
    // The expected number is the value of the clicked button's role: YesRole is 5, NoRole 6 and
    // RejectRole 1. Escape gives 0, the value of QDialog::Rejected, so a caller can tell it from
    // the Cancel button.
    QTest::addColumn<int>("result");

    QTest::newRow("yes") << "Yes" << 5;
    QTest::newRow("no") << "No" << 6;
    QTest::newRow("cancel") << "Cancel" << 1;
    QTest::newRow("escape") << QString() << 0;
}

void TestDialogs::messageDlg_Should_ReturnRoleOfClickedButton()
{
    QFETCH(QString, button);
    QFETCH(int, result);
    MessageDlg question(nullptr);
    question.messageLabel->setText(QStringLiteral("Save?"));
    question.buttonBox->addButton(QStringLiteral("Yes"), QDialogButtonBox::YesRole);
    question.buttonBox->addButton(QStringLiteral("No"), QDialogButtonBox::NoRole);
    question.buttonBox->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    // The answer is arranged before exec(), which blocks until the dialog closes. The row without
    // a button text presses Escape instead of clicking.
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

void TestDialogs::errorBox_Should_Return0_When_OkOrEscape_data()
{
    // AcceptRole has the value 0, the same as QDialog::Rejected, so a box with a single OK button
    // reports 0 for both ways of closing it.
    QTest::addColumn<bool>("escape");

    QTest::newRow("OK") << false;
    QTest::newRow("Escape") << true;
}

void TestDialogs::errorBox_Should_Return0_When_OkOrEscape()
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

void TestDialogs::showError_Should_ShowTextWithOneOkButton()
{
    // Declared before the window, so it is in place when the window is constructed and is
    // destroyed after it.
    testsupport::TemporarySettings settings;
    MainWindow window;
    QString shownText;
    QStringList buttons;
    // showError() brings up the dialog itself, so the test hands over the window and the expected
    // dialog type. Text and buttons are copied out while the dialog is open, because the checks
    // run after it has closed.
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

void TestDialogs::qualityDlg_Should_HaveItsRangeAndInitialValue()
{
    QualityDlg dialog(nullptr);

    QCOMPARE(dialog.qualityBox->slider->value(), 80);
    QCOMPARE(dialog.qualityBox->slider->minimum(), 10);
    QCOMPARE(dialog.qualityBox->slider->maximum(), 100);
    QCOMPARE(dialog.qualityBox->spinBox->minimum(), 10);
    QCOMPARE(dialog.qualityBox->spinBox->maximum(), 100);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Quality"));
    // With SetFixedSize the dialog keeps to its size hint, so it fits itself again when the check
    // box is shown or hidden, and the user cannot resize it.
    QCOMPARE(dialog.layout()->sizeConstraint(), QLayout::SetFixedSize);
}

void TestDialogs::qualityDlg_Should_DisableQuality_While_KeepingIsChecked_data()
{
    QTest::addColumn<bool>("offered");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("keeps");

    // Areas are kept only when the choice is both offered and checked; the last row is checked but
    // not offered, so it must count as off.
    QTest::newRow("offered, checked") << true << true << true;
    QTest::newRow("offered, unchecked") << true << false << false;
    QTest::newRow("not offered") << false << true << false;
}

void TestDialogs::qualityDlg_Should_DisableQuality_While_KeepingIsChecked()
{
    QFETCH(bool, offered);
    QFETCH(bool, checked);
    QFETCH(bool, keeps);
    QualityDlg dialog(nullptr);
    // isHidden() is asked because isVisible() is false for every child of a dialog not yet shown,
    // and would prove nothing here.
    QVERIFY(dialog.keepUnchangedCheckBox->isHidden());
    QCOMPARE(dialog.keepUnchangedCheckBox->text(), QStringLiteral("Keep unchanged areas exactly"));

    dialog.offerKeepingUnchangedAreas(offered, checked);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QCOMPARE(dialog.keepUnchangedCheckBox->isVisible(), offered);
    QCOMPARE(dialog.keepsUnchangedAreas(), keeps);
    QCOMPARE(dialog.qualityBox->slider->isEnabled(), !keeps);
    QCOMPARE(dialog.qualityBox->spinBox->isEnabled(), !keeps);
    if (!offered)
        return;
    // The user's click turns the quality on and off.
    QTest::mouseClick(dialog.keepUnchangedCheckBox, Qt::LeftButton, Qt::NoModifier,
        QPoint(4, dialog.keepUnchangedCheckBox->height() / 2));
    // Both values flip from the row's: in the row offered and checked, keeping goes from true to
    // false and the slider, disabled until now, is enabled.
    QCOMPARE(dialog.keepsUnchangedAreas(), !keeps);
    QCOMPARE(dialog.qualityBox->slider->isEnabled(), keeps);
    // Offered again for the next save, as the owner says, whatever the last
    // click left.
    dialog.offerKeepingUnchangedAreas(false, true);
    QVERIFY(!dialog.keepUnchangedCheckBox->isVisible());
    QVERIFY(!dialog.keepsUnchangedAreas());
    QVERIFY(dialog.qualityBox->slider->isEnabled());
}

void TestDialogs::settingsDlg_Should_ListEnglishFirstAndSelectExactCodes()
{
    SettingsDlg dialog(nullptr);

    QCOMPARE(dialog.languageCombo->itemText(0), QStringLiteral("English"));
    QCOMPARE(dialog.languageCombo->itemData(0).toString(), QStringLiteral("en"));
    QVERIFY(dialog.selectLocale(QStringLiteral("en")));
    QCOMPARE(dialog.selectedLocale(), QStringLiteral("en"));
    // Codes must match exactly, case included. A failed selectLocale() returns false and leaves
    // the earlier choice, so en is still selected afterwards.
    QVERIFY(!dialog.selectLocale(QStringLiteral("EN")));
    QVERIFY(!dialog.selectLocale(QStringLiteral("de_DE")));
    QCOMPARE(dialog.selectedLocale(), QStringLiteral("en"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Preferences"));
}

void TestDialogs::welcome_Should_BuildTheSubscriptionAddress_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("email");

    QTest::newRow("plain") << "de"
                           << "jane@example.com";
    // Left unescaped, the & would start a second platform field and the # would cut the rest off
    // as a fragment.
    QTest::newRow("delimiters in the address") << "pt_BR"
                                               << "a&platform=mac#x=y+z@example.com";
    QTest::newRow("spaces and percent") << "fr"
                                        << " 100% me@example.com ";
}

void TestDialogs::welcome_Should_BuildTheSubscriptionAddress()
{
    QFETCH(QString, locale);
    QFETCH(QString, email);

    const QUrl url = WelcomeDlg::subscriptionUrl(locale, email);

    QVERIFY(url.isValid());
    QCOMPARE(url.path(), QStringLiteral("/subscribe.php"));
    QVERIFY(!url.hasFragment());
    // In the fully encoded form a & inside the address stays %26, so splitting at & finds the real
    // separators only.
    const QString query = url.query(QUrl::FullyEncoded);
    QStringList keys;
    for (const QString& field : query.split(QLatin1Char('&')))
        keys << field.section(QLatin1Char('='), 0, 0);
    QCOMPARE(keys, QStringList({ "product", "platform", "locale", "email" }));
    const QUrlQuery fields(url);
    QCOMPARE(fields.queryItemValue(QStringLiteral("product"), QUrl::FullyDecoded), QStringLiteral("vellify"));
    QCOMPARE(fields.queryItemValue(QStringLiteral("platform"), QUrl::FullyDecoded), WelcomeDlg::platformCode());
    QCOMPARE(fields.queryItemValue(QStringLiteral("locale"), QUrl::FullyDecoded), locale);
    // The address is the last field, so everything after email= belongs to it.
    // fromPercentEncoding() leaves + as it is, so a space written as + would fail the last row.
    QCOMPARE(QUrl::fromPercentEncoding(query.section(QStringLiteral("email="), 1).toLatin1()), email);
}

void TestDialogs::welcome_Should_OpenSubscribePageWithStoredLocale()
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
    // Outside Windows the code is Qt's kernel name, for example linux or darwin.
    QCOMPARE(WelcomeDlg::platformCode(), QSysInfo::kernelType());
#endif
}

void TestDialogs::welcome_Should_ShowMessageAndOpenNothing_When_AddressIsEmpty()
{
    testsupport::TemporarySettings settings;
    WelcomeDlg dialog(nullptr);
    catcher.opened.clear();
    QString shown;
    QImage picture;
    testsupport::whenShown<QMessageBox>(&dialog, [&shown, &picture](QMessageBox* box) {
        shown = box->text();
        picture = box->iconPixmap().toImage();
        box->accept();
    });

    dialog.subscribe();

    QCOMPARE(shown, QStringLiteral("Empty email"));
    // The program's own picture, not the style's stock one.
    QVERIFY(!picture.isNull());
    // The icon is rendered at the size of the shown picture so that the pixels can be compared.
    // The null check comes first because two null images would count as equal.
    QCOMPARE(picture, QIcon(QStringLiteral(":/img/information.svg")).pixmap(picture.size()).toImage());
    QVERIFY(catcher.opened.isEmpty());
}

void TestDialogs::about_Should_LinkToTheVendorSite()
{
    AboutDlg dialog(nullptr);

    QVERIFY(dialog.supportLabel->text().startsWith(QStringLiteral("Support: <a href='")));
    QVERIFY(dialog.supportLabel->text().contains(QStringLiteral("/support.html' style='color: #307AD3;'>")));
    QVERIFY(dialog.webLabel->text().startsWith(QStringLiteral("Web:&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<a href='")));
    // With openExternalLinks a QLabel opens a clicked link itself; without it the label would only
    // emit linkActivated().
    QVERIFY(dialog.supportLabel->openExternalLinks());
    QVERIFY(dialog.webLabel->openExternalLinks());
}

// QTEST_MAIN creates the QApplication that widgets need.
QTEST_MAIN(TestDialogs)
#include "test_dialogs.moc"
