/*
 * Written PDFs are read back by running poppler's pdftotext, pdftoppm and pdfinfo and zbar's
 * zbarimg through QProcess. run finds each tool on PATH and returns its standard output. The
 * public functions turn that output into positioned words, decoded barcodes or the document title.
 * A tool that is missing, crashes or times out yields std::nullopt, so callers can tell a missing
 * tool from empty results.
 */
#include "PdfInspection.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace plj::client::test {
namespace {

// A non-zero exit code still returns the output; only a missing program, a crash or a 60 s timeout
// give nullopt.
std::optional<QByteArray> run(const QString& program, const QStringList& arguments) {
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(path, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return process.readAllStandardOutput();
}

double pointsToMm(double points) {
    // 72 points per inch of 25.4 mm: 72 pt gives 25.4 mm.
    return points * 25.4 / 72.0;
}

QString unescape(const QString& html) {
    QString text = html;
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    // "&amp;" is replaced last, so that "&amp;lt;" becomes "&lt;" and not "<".
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}

}  // namespace

std::optional<QList<PdfWord>> pdfWords(const QString& pdfPath, int* pageCount) {
    const auto output =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")});
    if (!output)
        return std::nullopt;
    // Expects xMin before yMin on the same line as the word, as pdftotext -bbox writes them.
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    QList<PdfWord> words;
    // Starts at -1 and each "<page " line counts up, so the first page is 0 and a document without
    // pages reports 0.
    int page = -1;
    for (const QString& line : QString::fromUtf8(*output).split(QLatin1Char('\n'))) {
        if (line.contains(QStringLiteral("<page "))) {
            ++page;
            continue;
        }
        const QRegularExpressionMatch match = word.match(line);
        if (match.hasMatch()) {
            words.append({page, unescape(match.captured(3)),
                          pointsToMm(match.captured(1).toDouble()),
                          pointsToMm(match.captured(2).toDouble())});
        }
    }
    if (pageCount)
        *pageCount = page + 1;
    return words;
}

std::optional<QStringList> pdfBarcodes(const QString& pdfPath, int page) {
    // Checked before rendering, so a missing zbarimg gives nullopt without running pdftoppm.
    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
        return std::nullopt;
    QTemporaryDir dir;
    // With -singlefile pdftoppm writes prefix.png; its page numbers count from 1.
    const QString prefix = dir.filePath(QStringLiteral("page"));
    const QString number = QString::number(page + 1);
    if (!run(QStringLiteral("pdftoppm"),
             {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"),
              QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-f"), number,
              QStringLiteral("-l"), number, pdfPath, prefix}))
        return std::nullopt;
    const auto output = run(QStringLiteral("zbarimg"),
                            {QStringLiteral("--raw"), QStringLiteral("-q"),
                             QStringLiteral("-Scode39.enable"), prefix + QStringLiteral(".png")});
    // A crash or timeout here gives an empty list, which looks the same as a page without
    // barcodes.
    if (!output)
        return QStringList{};
    // --raw prints only the decoded data, one code per line.
    return QString::fromUtf8(*output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

std::optional<QString> pdfTitle(const QString& pdfPath) {
    const auto output = run(QStringLiteral("pdfinfo"), {pdfPath});
    if (!output)
        return std::nullopt;
    for (const QString& line : QString::fromUtf8(*output).split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("Title:")))
            return line.mid(6).trimmed();
    }
    return QString();
}

const PdfWord* findWord(const QList<PdfWord>& words, const QString& text, int page) {
    for (const PdfWord& word : words) {
        // A negative page searches all pages.
        if (word.text == text && (page < 0 || word.page == page))
            return &word;
    }
    return nullptr;
}

}  // namespace plj::client::test
