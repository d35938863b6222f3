#pragma once

#include <QThread>

class MainWindow;

// The worker of one fill run: runs MainWindow::vellifyProc() and ends.
class VellifyThread : public QThread {
    Q_OBJECT

public:
    explicit VellifyThread(MainWindow& window);

protected:
    void run() override;

private:
    MainWindow& window;
};
