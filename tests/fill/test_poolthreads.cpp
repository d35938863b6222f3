/*
 * Checks that keepPoolWithinAddressSpaceLimit cuts OpenCV's pool to one thread when the process
 * has an address-space limit and leaves it alone otherwise. The limit and the thread count belong
 * to the whole process, so the test saves both, changes them and puts them back before it
 * compares.
 */
#include "poolthreads.h"

#include <QtTest>

#include <opencv2/core.hpp>

#if defined(Q_OS_LINUX)
#include <sys/resource.h>
#endif

class TestPoolThreads : public QObject {
    Q_OBJECT

private slots:
    void pool_Should_RunOnTheCallingThread_OnlyUnderAnAddressSpaceLimit_data();
    void pool_Should_RunOnTheCallingThread_OnlyUnderAnAddressSpaceLimit();
};

void TestPoolThreads::pool_Should_RunOnTheCallingThread_OnlyUnderAnAddressSpaceLimit_data()
{
    QTest::addColumn<bool>("limited");
    QTest::newRow("no limit: the pool keeps its threads") << false;
    QTest::newRow("ulimit -v: one thread") << true;
}

void TestPoolThreads::pool_Should_RunOnTheCallingThread_OnlyUnderAnAddressSpaceLimit()
{
#if !defined(Q_OS_LINUX) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    QSKIP("needs an address-space limit, which only a plain Linux build can set");
#else
    QFETCH(bool, limited);
    rlimit original {};
    QCOMPARE(getrlimit(RLIMIT_AS, &original), 0);
    if (original.rlim_cur != RLIM_INFINITY)
        QSKIP("the test runs under an address-space limit already");
    const int poolThreads = cv::getNumThreads();
    rlimit limit = original;
    // 2^40 bytes, or 1 TiB. Only the soft limit is lowered; the hard one stays, so the process may
    // raise it again.
    if (limited)
        limit.rlim_cur = rlim_t(1) << 40; // far above what the test uses
    QCOMPARE(setrlimit(RLIMIT_AS, &limit), 0);

    keepPoolWithinAddressSpaceLimit();
    const int threads = cv::getNumThreads();
    // Restored before QCOMPARE, which returns on failure and would leave the limit to the next
    // row.
    setrlimit(RLIMIT_AS, &original);
    cv::setNumThreads(poolThreads);

    QCOMPARE(threads, limited ? 1 : poolThreads);
#endif
}

QTEST_APPLESS_MAIN(TestPoolThreads)
#include "test_poolthreads.moc"
