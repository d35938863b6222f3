/*
 * Turns the command line into a FillOptions or a one-line error, and holds the help text. parse()
 * lets QCommandLineParser split the arguments, then picks one of three forms: a list, several
 * photos with a shared mask, or one photo. It checks what that form needs or forbids, then the
 * options that the forms share, and last those that concern several photos. The first error ends
 * it, and fields set before that keep their new values, so the options can be relied on only after
 * it returned true.
 */
#include "filloptions.h"

#include <QCommandLineParser>
#include <QThread>

namespace {

// Sets *line only after all four numbers have been read, so a refused text leaves it alone. Spaces
// around a number are allowed: "10, 20, 30,40" is the line from (10,20) to (30,40). Negative
// numbers pass as well, since no photo size is known here.
bool parseGuide(const QString& text, QLine* line)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return false;
    int values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = parts.at(i).trimmed().toInt(&ok);
        if (!ok)
            return false;
    }
    *line = QLine(values[0], values[1], values[2], values[3]);
    return true;
}

// The error for an unknown option, which names the argument as it was typed:
// the parser reports "-photo.png" as the option "photo.png", while most such
// arguments are files whose names start with a dash.
QString unknownOption(const QStringList& arguments, const QString& name)
{
    // Stands when the search below finds no argument that fits the name.
    QString typed = QLatin1Char('-') + name;
    for (const QString& argument : arguments.mid(1)) {
        // After a lone "--" the arguments are file names, so none of them can be the unknown
        // option.
        if (argument == QLatin1String("--"))
            break;
        QString option = argument;
        // The parser's name has no dashes, so all leading ones go before comparing. The second
        // form of the test below finds an option typed with its value, such as "--size=3" for the
        // name "size".
        while (option.startsWith(QLatin1Char('-')))
            option.remove(0, 1);
        if (option == name || option.startsWith(name + QLatin1Char('='))) {
            typed = argument;
            break;
        }
    }
    QString error = QStringLiteral("unknown option '%1'").arg(typed);
    // A single dash may well begin a file name: for "-photo.png" the hint suggests "./-photo.png".
    // Two dashes are taken as a mistyped option and get no hint.
    if (!typed.startsWith(QLatin1String("--")))
        error += QStringLiteral("; a file whose name starts with - is written ./%1, or after --").arg(typed);
    return error;
}

// Looks for both kinds of separator whatever the platform.
bool hasFolderSeparator(const QString& text)
{
    return text.contains(QLatin1Char('/')) || text.contains(QLatin1Char('\\'));
}

}

// The limits and defaults in this text are typed out, not taken from the code. A change in
// parse(), such as another range for --quality or a new option, has to be made here as well.
QString FillOptions::usage()
{
    return QStringLiteral(
        "Usage: vellify-fill --mask MASK [--donor DONOR] [--guide X1,Y1,X2,Y2]... [--method M] "
        "[--quality N]\n"
        "                    [--variant N] [--quiet] INPUT OUTPUT\n"
        "       vellify-fill --mask MASK [--donor DONOR] [--guide X1,Y1,X2,Y2]... --output-dir DIR\n"
        "                    [--suffix TEXT] [--jobs N] [--skip-existing] [--method M] [--quality N] [--quiet]\n"
        "                    INPUT...\n"
        "       vellify-fill --batch LIST [--output-dir DIR] [--guide X1,Y1,X2,Y2]... [--jobs N]\n"
        "                    [--skip-existing] [--method M] [--quality N] [--quiet]\n"
        "\n"
        "Removes the selected object from the photo INPUT and writes the result to OUTPUT,\n"
        "in the format its suffix names, with the photo's Exif data. When INPUT and OUTPUT\n"
        "are both JPEG files, every block the fill left unchanged keeps its compressed data\n"
        "exactly and only the changed blocks are coded anew, with INPUT's quantisation\n"
        "tables; with --quality, or where INPUT does not allow it (for example a CMYK,\n"
        "12-bit or arithmetic-coded JPEG), the whole photo is encoded anew.\n"
        "\n"
        "With --output-dir, every INPUT is filled with the same MASK (and DONOR) and written\n"
        "to DIR under its own name, TEXT inserted before the extension, in its own format.\n"
        "An INPUT may be a folder: its photos are taken in name order. A photo whose upright\n"
        "size differs from the mask's is reported and skipped. When two photos would be\n"
        "written to the same file, or a result over one of the photos, masks or donors,\n"
        "nothing is filled.\n"
        "\n"
        "With --batch, LIST holds one photo a line: INPUT<TAB>MASK<TAB>OUTPUT[<TAB>DONOR];\n"
        "lines starting with # and blank lines are left out; - reads LIST from standard\n"
        "input. Relative paths are taken from LIST's folder (for -, the current folder),\n"
        "except a relative OUTPUT, which is taken from DIR when --output-dir is given.\n"
        "\n"
        "A batch goes on past a photo that fails, reports it on one line, and ends with\n"
        "\"N filled, M skipped, K failed\"; the exit status is 0 when none failed.\n"
        "Every OUTPUT is written completely or not at all.\n"
        "\n"
        "  --mask MASK        picture of the upright photo's size; set pixels (alpha and colour\n"
        "                     not 0) are filled\n"
        "  --donor DONOR      picture of the same size; set pixels are the only ones copied from\n"
        "                     (default: an area around each selected object)\n"
        "  --guide X1,Y1,X2,Y2  a guide line in photo pixels where the background changes;\n"
        "                     may be given several times\n"
        "  --method M         how the selection is filled:\n"
        "                     detailed  keeps the texture of the background\n"
        "                     classic   the original fill: the exact reference result,\n"
        "                               and the fastest (default)\n"
        "  --quality N        JPEG quality 0 to 100 (default 85); encodes the whole photo\n"
        "                     anew, also where the unchanged blocks could be kept\n"
        "  --variant N        another fill of the same selection, N = 1, 2, ...; the same\n"
        "                     pixels as the program's N-th \"Try Another Fill\" (default 0:\n"
        "                     the usual fill)\n"
        "  --quiet            no progress bar\n"
        "  --output-dir DIR   the folder the results are written to (made when missing)\n"
        "  --suffix TEXT      inserted before the extension of each result's name\n"
        "  --batch LIST       the photos, masks and outputs, one photo a line\n"
        "  --jobs N           photos filled at once (default: the number of processor cores),\n"
        "                     fewer when free memory would not hold them\n"
        "  --skip-existing    leave the photos whose OUTPUT exists (to resume a stopped batch)\n"
        "  --help             this text\n");
}

bool FillOptions::parse(const QStringList& arguments, FillOptions* options, QString* error)
{
    QCommandLineParser parser;
    // By default Qt reads "-mask" as the short options m, a, s and k. In this mode one dash also
    // introduces a long name, so "-mask M" means the same as "--mask M".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // The third argument names a value and thereby makes the option take one; those declared
    // without it are plain switches. The descriptions can stay empty because usage() supplies the
    // help.
    const QCommandLineOption mask(QStringLiteral("mask"), QString(), QStringLiteral("MASK"));
    const QCommandLineOption donor(QStringLiteral("donor"), QString(), QStringLiteral("DONOR"));
    const QCommandLineOption guide(QStringLiteral("guide"), QString(), QStringLiteral("X1,Y1,X2,Y2"));
    const QCommandLineOption quality(QStringLiteral("quality"), QString(), QStringLiteral("N"));
    const QCommandLineOption variant(QStringLiteral("variant"), QString(), QStringLiteral("N"));
    const QCommandLineOption method(QStringLiteral("method"), QString(), QStringLiteral("M"));
    const QCommandLineOption quiet(QStringLiteral("quiet"));
    const QCommandLineOption help(QStringLiteral("help"));
    const QCommandLineOption outputDir(QStringLiteral("output-dir"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption suffix(QStringLiteral("suffix"), QString(), QStringLiteral("TEXT"));
    const QCommandLineOption batch(QStringLiteral("batch"), QString(), QStringLiteral("LIST"));
    const QCommandLineOption jobs(QStringLiteral("jobs"), QString(), QStringLiteral("N"));
    const QCommandLineOption skipExisting(QStringLiteral("skip-existing"));
    parser.addOptions(
        { mask, donor, guide, quality, variant, method, quiet, help, outputDir, suffix, batch, jobs, skipExisting });
    // Unlike process(), parse() does not print or end the program on an error, so the message can
    // go back to the caller. Errors other than an unknown option, such as a missing value, keep
    // the parser's own text.
    if (!parser.parse(arguments)) {
        *error = parser.unknownOptionNames().isEmpty() ? parser.errorText()
                                                       : unknownOption(arguments, parser.unknownOptionNames().first());
        return false;
    }
    options->help = parser.isSet(help);
    // Returns before the checks below, so --help needs neither a mask nor file names. An unknown
    // option beside it is still an error, as the parser has already run.
    if (options->help)
        return true;
    options->quiet = parser.isSet(quiet);

    const QStringList files = parser.positionalArguments();
    // Asked before --output-dir because a list may be combined with that option, which then only
    // moves the relative OUTPUTs. In the other order such a call would be taken for the
    // shared-mask form.
    if (parser.isSet(batch)) {
        options->form = Form::List;
        options->list = parser.value(batch);
        // isSet() is also true for an option given an empty value, as in "--batch=", so the value
        // needs its own test.
        if (options->list.isEmpty()) {
            *error = QStringLiteral("--batch needs a file name, or - for standard input");
            return false;
        }
        if (!files.isEmpty()) {
            *error = QStringLiteral("--batch takes no INPUT: LIST names the photos");
            return false;
        }
        if (parser.isSet(mask) || parser.isSet(donor)) {
            *error = QStringLiteral("--mask and --donor cannot be used with --batch: LIST names each photo's");
            return false;
        }
        if (parser.isSet(suffix)) {
            *error = QStringLiteral("--suffix cannot be used with --batch: LIST names each OUTPUT");
            return false;
        }
    } else if (parser.isSet(outputDir)) {
        options->form = Form::SharedMask;
        if (files.isEmpty()) {
            *error = QStringLiteral("expected at least one INPUT");
            return false;
        }
        options->inputs = files;
        options->suffix = parser.value(suffix);
        if (hasFolderSeparator(options->suffix)) {
            *error = QStringLiteral("bad --suffix '%1': it cannot name a folder").arg(options->suffix);
            return false;
        }
    } else {
        // This branch does not set form: the later checks take the call for one photo only if
        // options came in with Form::OnePhoto.
        if (files.size() != 2) {
            *error = QStringLiteral("expected INPUT and OUTPUT, got %1 file names").arg(files.size());
            return false;
        }
        options->inputs = QStringList { files.at(0) };
        options->output = files.at(1);
    }

    // A list names a mask on each of its lines, and --mask beside --batch was refused above, so
    // only the other two forms require it.
    if (options->form != Form::List) {
        if (!parser.isSet(mask) || parser.value(mask).isEmpty()) {
            *error = QStringLiteral("--mask MASK is required");
            return false;
        }
        options->mask = parser.value(mask);
    }
    if (parser.isSet(donor)) {
        options->donor = parser.value(donor);
        if (options->donor.isEmpty()) {
            *error = QStringLiteral("--donor needs a file name");
            return false;
        }
    }
    if (parser.isSet(quality)) {
        // The mere presence of --quality switches this off, whatever the number: "--quality 85"
        // encodes the whole photo anew, although 85 is also the default.
        options->keepUnchangedJpegAreas = false;
        bool ok = false;
        options->quality = parser.value(quality).toInt(&ok);
        if (!ok || options->quality < 0 || options->quality > 100) {
            *error = QStringLiteral("bad --quality '%1': expected a number from 0 to 100").arg(parser.value(quality));
            return false;
        }
    }
    if (parser.isSet(variant)) {
        bool ok = false;
        // toInt() returns 0 for text such as "two" or "1.5" and for numbers too large for an int.
        // As 0 is a valid variant, the range test alone would accept them; ok tells them apart.
        options->variant = parser.value(variant).toInt(&ok);
        if (!ok || options->variant < 0) {
            *error = QStringLiteral("bad --variant '%1': expected a number from 0 up").arg(parser.value(variant));
            return false;
        }
    }
    if (parser.isSet(method)) {
        // An empty result stands for an unknown name and must be ruled out before the value is
        // taken.
        const std::optional<FillMethod> named = fillMethodFromName(parser.value(method));
        if (!named) {
            *error = QStringLiteral("bad --method '%1': expected detailed or classic").arg(parser.value(method));
            return false;
        }
        options->method = *named;
    }
    // values() returns every --guide in the order typed, where value() would give only the last.
    // The lines are appended, so guides already in options stay in front.
    for (const QString& text : parser.values(guide)) {
        QLine line;
        if (!parseGuide(text, &line)) {
            *error = QStringLiteral("bad --guide '%1': expected X1,Y1,X2,Y2").arg(text);
            return false;
        }
        options->guides << line;
    }

    if (options->form == Form::OnePhoto) {
        // These options have no effect on a single photo. Refusing them keeps a user from
        // believing, for example, that --skip-existing protected an existing OUTPUT.
        if (parser.isSet(jobs) || parser.isSet(skipExisting) || parser.isSet(suffix)) {
            *error = QStringLiteral("--jobs, --skip-existing and --suffix need --output-dir or --batch");
            return false;
        }
        return true;
    }
    if (parser.isSet(outputDir)) {
        options->outputDir = parser.value(outputDir);
        // For a list, an empty outputDir means that none was given and relative OUTPUTs go to the
        // list's folder. An empty value is therefore refused here, or it would quietly choose that
        // folder.
        if (options->outputDir.isEmpty()) {
            *error = QStringLiteral("--output-dir needs a folder name");
            return false;
        }
    }
    options->skipExisting = parser.isSet(skipExisting);
    options->jobs = QThread::idealThreadCount();
    if (parser.isSet(jobs)) {
        bool ok = false;
        options->jobs = parser.value(jobs).toInt(&ok);
        if (!ok || options->jobs < 1) {
            *error = QStringLiteral("bad --jobs '%1': expected a number of 1 or more").arg(parser.value(jobs));
            return false;
        }
    }
    // A typed number is already 1 or more at this point. This covers the default, should the
    // platform report no usable core count, so that at least one photo can run.
    options->jobs = qMax(1, options->jobs);
    return true;
}
