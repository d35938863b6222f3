#pragma once

class QByteArray;

// Tells how much of a JPEG file cut short is missing. libjpeg decodes such a
// file without an error: it warns, and every block past the end of the data
// comes out mid-grey. A file is cut short when no end-of-image marker follows
// its first scan header (entropy-coded data cannot hold one).
class JpegTruncation {
public:
    // Whether the JPEG file held in content is cut short.
    static bool isCutShort(const QByteArray& content);

    // For a file cut short: the rows at its bottom (in the file's own pixel
    // order) whose data is missing, found by decoding it again at an eighth
    // of its size. 0 for a complete file, and for a progressive one, whose
    // later scans refine rows that all have data.
    static int missingRows(const QByteArray& content);
};
