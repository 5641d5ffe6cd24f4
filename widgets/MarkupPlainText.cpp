/*
 * Turns alert markup into plain text by walking the prepared text from one tag to the next. Text
 * between tags is decoded and has its underline prefixes handled before it is appended, and it is
 * also copied into the words of any open link. A few tags add line breaks, <hr> marks where the
 * heading ends, <z> pauses output, and <a> opens a link that </a> or the end of the text closes.
 * Lines are then tidied, and the heading is taken from before the first rule or from the first
 * line.
 */
#include "widgets/MarkupPlainText.h"

#include "widgets/MarkupText.h"

#include <QStringList>

namespace mz {

namespace {

// Whether the upper-cased tag (with its "<") has `name` as its whole name.
bool named(const QString& upper, QLatin1StringView name) {
    // "<BR>" and "<BR/>" both match "<BR", but "<BRX>" does not, because a letter follows the
    // name.
    if (!upper.startsWith(name))
        return false;
    const QChar after = upper.size() > name.size() ? upper[name.size()] : QChar();
    return !after.isLetter();
}

// Lines without their outer blanks and runs of blanks; empty lines dropped.
QStringList tidyLines(const QString& text) {
    QStringList out;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString tidy = line.simplified();
        if (!tidy.isEmpty())
            out.append(tidy);
    }
    return out;
}

} // namespace

MarkupPlain markupPlainText(const QString& markup) {
    const markup::PreparedText prepared = markup::prepareText(markup);
    const QString& s = prepared.text;
    QString text;
    qsizetype headingEnd = -1; // where the first rule was in `text`
    bool hidden = false;
    int linkDepth = 0;
    MarkupLink link;
    MarkupPlain out;

    // Hidden text is left out of both the text and the link words.
    auto addRun = [&](QStringView run) {
        if (hidden || run.isEmpty())
            return;
        const QString shown = markup::applyPrefixes(markup::decodeRunEntities(run), prepared.ampersands).text;
        text += shown;
        if (linkDepth > 0)
            link.text += shown;
    };

    qsizetype i = 0;
    while (i < s.size()) {
        const qsizetype lt = s.indexOf(QLatin1Char('<'), i);
        if (lt < 0) {
            addRun(QStringView(s).mid(i));
            break;
        }
        addRun(QStringView(s).mid(i, lt - i));
        const qsizetype gt = s.indexOf(QLatin1Char('>'), lt);
        if (gt < 0)
            break; // an unterminated tag drops the rest, as on screen
        const QString tag = s.mid(lt, gt - lt + 1);
        const QString upper = markup::asciiUpper(tag);
        i = gt + 1;

        // Several of these can end a line twice in a row, as "</p><br>" does; tidyLines drops the
        // empty lines that result.
        if (named(upper, QLatin1StringView("<BR")) || named(upper, QLatin1StringView("</P")) ||
            named(upper, QLatin1StringView("<LI")) || named(upper, QLatin1StringView("<UL"))) {
            text += QLatin1Char('\n');
        } else if (named(upper, QLatin1StringView("<HR"))) {
            // Only the first rule sets the heading end, so "Title<hr>Body" gives the heading
            // "Title".
            if (headingEnd < 0)
                headingEnd = text.size();
            text += QLatin1Char('\n');
        } else if (named(upper, QLatin1StringView("<Z"))) {
            hidden = true;
        } else if (named(upper, QLatin1StringView("</Z"))) {
            hidden = false;
        } else if (named(upper, QLatin1StringView("<A"))) {
            // An <a> while another is open stores the open one first, so only one link is ever
            // being collected.
            if (linkDepth > 0)
                out.links.append(link);
            link = MarkupLink{markup::firstQuoted(tag), QString()};
            linkDepth = 1;
        } else if (named(upper, QLatin1StringView("</A")) && linkDepth > 0) {
            link.text = link.text.simplified();
            out.links.append(link);
            linkDepth = 0;
        }
    }
    if (linkDepth > 0) {
        link.text = link.text.simplified();
        out.links.append(link);
    }

    const QStringList lines = tidyLines(text);
    out.text = lines.join(QLatin1Char('\n'));
    // Heading lines are joined by blanks; without a rule the heading is the first line, or empty
    // when there is no text at all.
    out.heading = headingEnd >= 0 ? tidyLines(text.left(headingEnd)).join(QLatin1Char(' ')) : lines.value(0);
    return out;
}

} // namespace mz
