// A message of the alert markup (DrawMarkup.h) as plain text, for assistive
// technology: what a person reading the window would read.
//
// Tags are dropped and entities decoded as the renderer does; <br>, <hr>,
// </p>, <li> and the start of a list end a line; text inside <z> (hidden)
// is left out; the "&x" underline prefixes lose their "&". Blanks at the
// ends of lines and empty lines are removed. The heading is the text before
// the first <hr> (the passage's title lines), or the first line when there
// is no rule. Links keep their place in the text so that they can be found
// and activated. Pure functions on strings; any thread.
#pragma once

#include <QString>
#include <QVector>

namespace mz {

struct MarkupLink {
    QString anchor; // what a click reports (the first quoted value of <a ...>)
    QString text;   // the link's words as shown
};

struct MarkupPlain {
    QString heading; // its lines joined by blanks
    QString text;    // the whole message, lines separated by "\n"
    QVector<MarkupLink> links;
};

MarkupPlain markupPlainText(const QString& markup);

} // namespace mz
