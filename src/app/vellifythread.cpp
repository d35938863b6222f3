/*
 * Runs MainWindow::vellifyProc() on its own thread; the window must outlive it.
 */
#include "vellifythread.h"

#include "mainwindow.h"

VellifyThread::VellifyThread(MainWindow& window)
    : QThread(nullptr)
    , window(window)
{
}

void VellifyThread::run()
{
    window.vellifyProc();
}
