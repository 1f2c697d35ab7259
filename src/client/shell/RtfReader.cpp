/*
 * Reads RTF into a QTextDocument, keeping bold, italic, underline and font size, or into plain
 * text, in one pass of a small parser; text that does not start with {\rtf is taken as plain.
 * Parser walks the characters, pushes a copy of the group state at each '{' and restores it at
 * '}', and hands backslash sequences to control, which splits them into a word and an optional
 * number. Characters collect in pending_ and flush writes them out as one run whenever the format
 * is about to change or a group or paragraph ends. plain_ receives every run, so both entry points
 * share the same code.
 */
#include "client/shell/RtfReader.h"

#include "core/CodePage.h"

#include <QList>
#include <QSet>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace plj::client {

namespace {

// Groups whose content is not part of the visible text.
const QSet<QString>& skippedDestinations() {
    // Checked only for a control word directly after '{'; a match marks the whole group as
    // skipped, and nested groups inherit the skip because they start from a copy of the state.
    static const QSet<QString> names = {
        QStringLiteral("fonttbl"),    QStringLiteral("colortbl"),
        QStringLiteral("stylesheet"), QStringLiteral("info"),
        QStringLiteral("pict"),       QStringLiteral("object"),
        QStringLiteral("header"),     QStringLiteral("headerl"),
        QStringLiteral("headerr"),    QStringLiteral("headerf"),
        QStringLiteral("footer"),     QStringLiteral("footerl"),
        QStringLiteral("footerr"),    QStringLiteral("footerf"),
        QStringLiteral("listtable"),  QStringLiteral("listoverridetable"),
        QStringLiteral("rsidtbl"),    QStringLiteral("generator"),
        QStringLiteral("xmlnstbl"),   QStringLiteral("themedata"),
        QStringLiteral("datastore"),  QStringLiteral("latentstyles"),
        QStringLiteral("fldinst"),    QStringLiteral("filetbl"),
        QStringLiteral("revtbl"),     QStringLiteral("colorschememapping"),
        QStringLiteral("pgdsctbl"),   QStringLiteral("mmathPr"),
    };
    return names;
}

// The state a group may change and its closing '}' undoes: a copy is pushed at '{' and restored at
// '}'.
struct GroupState {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int halfPoints = 0;  // 0: the document's size
    bool skip = false;
    int unicodeSkip = 1;  // characters standing in after a \uN
};

// Turns the text into a stream of (text, format) runs.
class Parser {
public:
    Parser(const QString& text, QTextCursor* cursor) : text_(text), cursor_(cursor) {}

    QString run() {
        while (pos_ < text_.size()) {
            const QChar c = text_.at(pos_++);
            if (c == u'{') {
                flush();
                // At most kMaxDepth states are pushed; below that depth only a counter rises, so
                // deep nesting cannot make the stack grow without limit, and the matching '}' only
                // lowers the counter until it reaches zero.
                if (stack_.size() < kMaxDepth) {
                    stack_.append(state_);
                } else {
                    ++overflow_;  // deeper groups share the state of the deepest one kept
                }
                // Marks that the next control word is the first in the group, the only place where
                // a destination is recognised.
                groupStart_ = true;
                continue;
            }
            if (c == u'}') {
                flush();
                if (overflow_ > 0) {
                    --overflow_;
                } else if (!stack_.isEmpty()) {
                    state_ = stack_.takeLast();
                }
                groupStart_ = false;
                continue;
            }
            if (c == u'\\') {
                control();
                groupStart_ = false;
                continue;
            }
            groupStart_ = false;
            if (c == u'\r' || c == u'\n' || consumeUnicodeFallback()) {
                continue;
            }
            emitChar(c);
        }
        flush();
        return plain_;
    }

private:
    void control() {
        if (pos_ >= text_.size()) {
            return;
        }
        const QChar c = text_.at(pos_);
        // A non-letter or non-ASCII character after the backslash makes a one-character control
        // symbol.
        if (!c.isLetter() || c.unicode() > 0x7F) {
            ++pos_;
            symbol(c);
            return;
        }
        const qsizetype start = pos_;
        while (pos_ < text_.size() && text_.at(pos_).unicode() < 0x80 &&
               text_.at(pos_).isLetter()) {
            ++pos_;
        }
        const QString word = text_.mid(start, pos_ - start);
        bool hasParam = false;
        int param = 0;
        const qsizetype numberStart = pos_;
        if (pos_ < text_.size() && text_.at(pos_) == u'-') {
            ++pos_;
        }
        // At most 10 characters of number are read, sign included; if toInt rejects them, for
        // example a lone '-', pos_ goes back and those characters are read as text.
        while (pos_ < text_.size() && text_.at(pos_).isDigit() && pos_ - numberStart < 10) {
            ++pos_;
        }
        if (pos_ > numberStart) {
            bool ok = false;
            param = text_.mid(numberStart, pos_ - numberStart).toInt(&ok);
            hasParam = ok;
            if (!ok) {
                pos_ = numberStart;
            }
        }
        // One space after a control word only delimits it and is consumed.
        if (pos_ < text_.size() && text_.at(pos_) == u' ') {
            ++pos_;
        }
        controlWord(word, hasParam, param);
    }

    void symbol(QChar c) {
        switch (c.unicode()) {
            case '\'': {
                bool ok = false;
                // \'hh gives two hex digits read as one Windows-1252 byte; anything that does not
                // parse into 0..255, such as "-1", is ignored, and the characters after \' are
                // then read as text.
                const int value = text_.mid(pos_, 2).toInt(&ok, 16);
                if (!ok || value < 0 || value > 0xFF) {
                    return;
                }
                pos_ += 2;
                if (!consumeUnicodeFallback()) {
                    const char byte = static_cast<char>(value);
                    emitText(plj::CodePage::windows1252().decode(QByteArrayView(&byte, 1)));
                }
                return;
            }
            case '*':
                if (groupStart_) {
                    // \* only marks a skip when it opens a group, as in {\*\name ...}.
                    state_.skip = true;  // an optional destination this reader does not know
                }
                return;
            case '~':
                emitChar(QChar(0x00A0));
                return;
            case '_':
                emitChar(QChar(0x2011));
                return;
            case '-':
                return;  // optional hyphen
            case '\r':
            case '\n':
                paragraph();
                return;
            default:
                emitChar(c);  // \\, \{, \}
        }
    }

    void controlWord(const QString& word, bool hasParam, int param) {
        if (groupStart_ && skippedDestinations().contains(word)) {
            state_.skip = true;
            return;
        }
        // Example: \b and \b1 switch bold on, \b0 switches it off.
        const bool on = !hasParam || param != 0;
        if (word == QLatin1String("par")) {
            paragraph();
        } else if (word == QLatin1String("line")) {
            emitChar(QChar(QChar::LineSeparator));
        } else if (word == QLatin1String("tab")) {
            emitChar(u'\t');
        } else if (word == QLatin1String("b")) {
            setFormat(state_.bold, on);
        } else if (word == QLatin1String("i")) {
            setFormat(state_.italic, on);
        } else if (word == QLatin1String("ul")) {
            setFormat(state_.underline, on);
        } else if (word == QLatin1String("ulnone")) {
            setFormat(state_.underline, false);
        } else if (word == QLatin1String("fs") && hasParam) {
            flush();
            // The size is in half points, bounded to 8..144, which flush halves to 4..72 points.
            state_.halfPoints = qBound(8, param, 144);
        } else if (word == QLatin1String("plain")) {
            flush();
            state_.bold = state_.italic = state_.underline = false;
            state_.halfPoints = 0;
        } else if (word == QLatin1String("uc") && hasParam) {
            state_.unicodeSkip = qBound(0, param, 8);
        } else if (word == QLatin1String("u") && hasParam) {
            emitChar(QChar(static_cast<char16_t>(param < 0 ? param + 65536 : param)));
            // The return skips the reset below, so the next unicodeSkip characters or \'hh escapes
            // are dropped.
            pendingFallback_ = state_.unicodeSkip;
            return;
        } else if (word == QLatin1String("emdash")) {
            emitChar(QChar(0x2014));
        } else if (word == QLatin1String("endash")) {
            emitChar(QChar(0x2013));
        } else if (word == QLatin1String("bullet")) {
            emitChar(QChar(0x2022));
        } else if (word == QLatin1String("lquote")) {
            emitChar(QChar(0x2018));
        } else if (word == QLatin1String("rquote")) {
            emitChar(QChar(0x2019));
        } else if (word == QLatin1String("ldblquote")) {
            emitChar(QChar(0x201C));
        } else if (word == QLatin1String("rdblquote")) {
            emitChar(QChar(0x201D));
        }
        pendingFallback_ = 0;
    }

    void setFormat(bool& flag, bool on) {
        // Flushes only on a real change, so a repeated \b keeps the same run.
        if (flag != on) {
            flush();
            flag = on;
        }
    }

    // The characters after \uN stand in for readers without Unicode: passed over.
    bool consumeUnicodeFallback() {
        if (pendingFallback_ > 0) {
            --pendingFallback_;
            return true;
        }
        return false;
    }

    void emitChar(QChar c) {
        // Control characters other than tab are dropped; the line separator is not a control
        // character and passes.
        if (c.category() == QChar::Other_Control && c != u'\t') {
            return;
        }
        emitText(QString(c));
    }

    void emitText(const QString& text) {
        // Inside a skipped group, text is dropped before it reaches pending_.
        if (state_.skip) {
            return;
        }
        pending_ += text;
    }

    void paragraph() {
        // A paragraph break also ends any pending fallback, even inside a skipped group.
        pendingFallback_ = 0;
        if (state_.skip) {
            return;
        }
        flush();
        plain_ += u'\n';
        if (cursor_ != nullptr) {
            // insertBlock starts a new block in the document, while the '\n' added above keeps
            // plain_ in step with it.
            cursor_->insertBlock();
        }
    }

    void flush() {
        if (pending_.isEmpty()) {
            return;
        }
        plain_ += pending_;
        if (cursor_ != nullptr) {
            // The format is built from the state at flush time, which is why each state change
            // flushes first.
            QTextCharFormat format;
            format.setFontWeight(state_.bold ? QFont::Bold : QFont::Normal);
            format.setFontItalic(state_.italic);
            format.setFontUnderline(state_.underline);
            if (state_.halfPoints > 0) {
                // Example: \fs24 gives 12 points; halfPoints 0 leaves the document's own size.
                format.setFontPointSize(state_.halfPoints / 2.0);
            }
            cursor_->insertText(pending_, format);
        }
        pending_.clear();
    }

    static constexpr qsizetype kMaxDepth = 256;

    // A reference: the parser must not outlive the string, which load and toPlainText ensure by
    // running a temporary parser at once.
    const QString& text_;
    QTextCursor* cursor_;
    qsizetype overflow_ = 0;
    qsizetype pos_ = 0;
    GroupState state_;
    QList<GroupState> stack_;
    bool groupStart_ = false;
    int pendingFallback_ = 0;
    QString pending_;
    QString plain_;
};

bool isRichText(const QString& text) {
    // Leading whitespace is ignored before checking for {\rtf.
    return text.trimmed().startsWith(QLatin1String("{\\rtf"));
}

}  // namespace

void RtfReader::load(QTextDocument* document, const QString& text) {
    document->clear();
    if (!isRichText(text)) {
        document->setPlainText(text);
        return;
    }
    QTextCursor cursor(document);
    // The returned plain text is not needed here, because the cursor has already filled the
    // document.
    Parser(text, &cursor).run();
}

QString RtfReader::toPlainText(const QString& text) {
    if (!isRichText(text)) {
        return text;
    }
    // With a null cursor, only plain_ is built.
    return Parser(text, nullptr).run();
}

}  // namespace plj::client
