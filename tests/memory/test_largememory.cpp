/*
 * Tests how LargeMemory allocates, frees and advises memory, with block sizes from 0 bytes to five
 * megabytes. One size table feeds both allocation tests, so the zeroed and the plain form face the
 * same boundaries. The zeroed form reports a mapped size, which the tests scan and hand back on
 * freeing, while plain blocks are freed by pointer alone. Two further tests cover a size near the
 * top of size_t and huge-page advice on filled memory.
 */
#include "largememory.h"

#include <QtTest>

#include <cstdint>
#include <cstring>

// Both forms of photo-sized memory, on either side of the sizes where they
// switch to huge pages: the zeroed form must read as zeros to its last byte
// (the mapped form relies on fresh pages), and a block used, freed and asked
// for again must still be whole.
class TestLargeMemory : public QObject {
    Q_OBJECT

private slots:
    void allocateZeroed_Should_GiveZerosToTheLastByte_data();
    void allocateZeroed_Should_GiveZerosToTheLastByte();
    void allocate_Should_GiveWritableBlocks_data();
    void allocate_Should_GiveWritableBlocks();
    void allocateZeroed_Should_GiveNull_When_TheSizeCannotBeRoundedUp();
    void adviseHugePages_Should_LeaveTheMemoryAsItWas();
};

namespace {

// Rows come in pairs around a boundary: 524287 and 524288 bytes around half a megabyte, and
// 2097153 bytes as the first size past one whole huge page.
void sizes()
{
    QTest::addColumn<qulonglong>("bytes");
    QTest::newRow("0 bytes") << qulonglong(0);
    QTest::newRow("one byte") << qulonglong(1);
    QTest::newRow("just under half a megabyte") << qulonglong((512 << 10) - 1);
    QTest::newRow("half a megabyte") << qulonglong(512 << 10);
    QTest::newRow("one huge page and a byte") << qulonglong((2 << 20) + 1);
    QTest::newRow("five megabytes") << qulonglong(5 << 20);
}

bool allZero(const unsigned char* block, size_t bytes)
{
    for (size_t i = 0; i < bytes; ++i) {
        if (block[i] != 0)
            return false;
    }
    return true;
}

}

void TestLargeMemory::allocateZeroed_Should_GiveZerosToTheLastByte_data()
{
    sizes();
}

void TestLargeMemory::allocateZeroed_Should_GiveZerosToTheLastByte()
{
    QFETCH(qulonglong, bytes);

    for (int round = 0; round < 2; ++round) {
        // Starts at 1 so that the zero-byte row proves the call itself wrote 0.
        size_t mapped = 1;
        auto* block = static_cast<unsigned char*>(LargeMemory::allocateZeroed(bytes, &mapped));
        if (bytes == 0) {
            QVERIFY(block == nullptr);
            QCOMPARE(mapped, size_t(0));
            return;
        }
        QVERIFY(block != nullptr);
        QVERIFY(mapped >= bytes);
        // Scans the mapped size, not just the bytes asked for, so the tail added by rounding up
        // must be zero too.
        QVERIFY(allZero(block, mapped));
        // Dirtied before it goes back, so that a second round would see a reused block.
        std::memset(block, 0xA5, mapped);
        LargeMemory::freeZeroed(block, mapped);
    }
}

void TestLargeMemory::allocate_Should_GiveWritableBlocks_data()
{
    sizes();
}

void TestLargeMemory::allocate_Should_GiveWritableBlocks()
{
    QFETCH(qulonglong, bytes);

    auto* block = static_cast<unsigned char*>(LargeMemory::allocate(bytes));
    QCOMPARE(block == nullptr, bytes == 0);
    if (block) {
        std::memset(block, 0x5A, bytes);
        QCOMPARE(block[bytes - 1], static_cast<unsigned char>(0x5A));
        // Only the rows of 2097153 bytes and five megabytes reach this alignment check.
        if (bytes >= (2 << 20))
            QCOMPARE(reinterpret_cast<uintptr_t>(block) % (2 << 20), uintptr_t(0));
    }
    LargeMemory::free(block);
}

void TestLargeMemory::allocateZeroed_Should_GiveNull_When_TheSizeCannotBeRoundedUp()
{
    size_t mapped = 1;
    // This size is 2^64 - 17 where size_t has 64 bits, so rounding it up to a whole page would
    // wrap to 0.
    QVERIFY(LargeMemory::allocateZeroed(size_t(-1) - 16, &mapped) == nullptr);
    QCOMPARE(mapped, size_t(0));
}

void TestLargeMemory::adviseHugePages_Should_LeaveTheMemoryAsItWas()
{
    const size_t bytes = size_t(5) << 20;
    auto* block = static_cast<unsigned char*>(LargeMemory::allocate(bytes));
    // As 7 is odd, 256 neighbouring bytes all differ: byte 37 holds 259 - 256 = 3. A page swapped
    // for zeros would show.
    for (size_t i = 0; i < bytes; ++i)
        block[i] = static_cast<unsigned char>(i * 7);
    // Starts off any page boundary yet still ends at the block's end; the next call covers less
    // than a page.
    LargeMemory::adviseHugePages(block + 3, bytes - 3);
    LargeMemory::adviseHugePages(block, 100);
    bool same = true;
    for (size_t i = 0; i < bytes; ++i)
        same = same && block[i] == static_cast<unsigned char>(i * 7);
    QVERIFY(same);
    LargeMemory::free(block);
}

QTEST_APPLESS_MAIN(TestLargeMemory)
#include "test_largememory.moc"
