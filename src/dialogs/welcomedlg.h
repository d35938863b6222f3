#pragma once

#include <QDialog>
#include <QUrl>

class QCheckBox;
class QLineEdit;

// Greets the user and offers the newsletter. Subscribing only hands the
// subscription page to the desktop's browser; the program sends nothing itself.
class WelcomeDlg : public QDialog {
    Q_OBJECT

public:
    explicit WelcomeDlg(QWidget* parent);

    // The subscription page for this interface language and address, each
    // query value percent-encoded so that no typed character can change
    // another field.
    static QUrl subscriptionUrl(const QString& localeCode, const QString& email);
    // "win" on Windows, the platform's own short name elsewhere.
    static QString platformCode();

    QLineEdit* emailEdit;
    QCheckBox* showOnStartupCheckBox;

public slots:
    void subscribe();
};
