#pragma once

#include <QImage>
#include <QPoint>

#include <atomic>
#include <vector>

class FillGrid;

// The fill's latest finished pyramid level, handed from the worker to the GUI
// thread without a lock, so that a long fill can be watched as it forms.
//
// One slot, owned by whoever its state word names: the worker takes it from
// Empty or Full (a picture the GUI has not taken yet is replaced by the newer
// one), writes the level's colours into the slot's own buffer and publishes it
// as Full with a release store; the GUI thread takes a Full slot with an
// acquire exchange, copies the picture out into an image of its own and gives
// the slot back as Empty with a release store, which the worker's next take
// acquires. While the GUI copies, the worker skips its picture rather than
// wait: the fill never waits for the screen, and the worker never writes what
// the GUI thread paints.
class LevelPreview {
public:
    struct Picture {
        // The lattice colours of one level over the selection's rectangle, one
        // pixel per lattice position (Format_RGB32).
        QImage colours;
        // Photo position of colours' top-left pixel; each colour pixel stands
        // for step.x() x step.y() photo pixels from there.
        QPoint origin;
        QPoint step;
        int level = 0;
    };

    // Worker: publishes the colours of the grid's lattice of steps stepX,
    // stepY over rect (photo pixels, inside the grid). Does nothing while the
    // GUI thread copies the previous picture, or when its buffer cannot be had.
    void publish(const FillGrid& grid, const QRect& rect, int stepX, int stepY, int level);

    // GUI thread: moves the newest published picture into picture; false when
    // none was published since the last call.
    bool take(Picture* picture);

    // GUI thread, between runs: forgets any picture left over.
    void clear();

private:
    enum State : int { Empty, Writing, Full, Reading };

    bool acquireForWriting();

    std::atomic<int> state { Empty };
    std::vector<quint32> words; // 0xRRGGBB per lattice position, row by row
    int width = 0;
    int height = 0;
    QPoint origin;
    QPoint step;
    int level = 0;
};
