// The markup renderer's inner machinery, shared by the files that implement
// it: the text state carried from line to line, one line's measurements and
// the renderer that builds lines and interprets tags. Not for use outside the
// renderer; DrawMarkup.h is the interface.
#pragma once

#include "widgets/DrawMarkup.h"
#include "widgets/MarkupText.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringView>

#include <optional>

namespace mz::markup {

enum class Pass { Measure, Draw, Hit };
enum class Align { Left, Right, Center };

// What a tag does to the line being built.
enum class TagEnd {
    None,   // the line goes on
    After,  // the tag is consumed and ends the line
    Before, // the line ends before the tag, which stays for the next line
};

// Text state that carries from line to line until a tag changes it.
struct TextState {
    QFont font;
    TColor color = clBlack;
    TColor brush = clNone;
    int linkCounter = 0;
    Align align = Align::Left;
    int indent = 0;
    int listLevel = 0;
    int ofOffset = 0;
    int rotation = 0;
    bool hidden = false;
    bool sub = false;
    bool sup = false;
    bool shadow = false;
    bool error = false;
    bool inLink = false;
    bool paraBg = false;
    TColor paraBgColor = clNone;
    int linkNumber = 0;
    QString linkText;
    TColor brushBeforeFont = clNone;
    TColor brushBeforeLink = clNone;
    TColor colorBeforeHi = clBlack;
    TColor brushBeforeHi = clNone;
};

// What measuring one line found out; the draw pass is given the same values.
struct LineInfo {
    qsizetype consumed = 0;
    int width = 0; // without the trailing blank
    int height = 0;
    int subExt = 0;
    int supExt = 0;
    int imgOffset = 0;
};

// The line's rectangle; right and bottom excluded.
struct LineBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// One tag as its handler sees it.
struct TagCall {
    QString tag;   // as written, "<" and ">" included
    QString upper; // the same with ASCII letters upper-cased
    bool closing = false;
    qsizetype at = 1; // where the name starts: after "<" or "</"
    LineBox box;
    Pass pass = Pass::Measure;
    LineInfo m; // the measured line (zero while measuring)
    bool draw() const { return pass == Pass::Draw; }
};

// Lays out one text: measures each line, then draws or hit-tests it.
class Renderer {
public:
    Renderer(const MarkupCanvas& canvas, const QRect& area, const MarkupOptions& options, MarkupResult& out,
             bool ampersands);

    void run(const QString& text);

    // The tag handlers, found by name. A tag goes to the entry whose key is
    // the longest start of its name (the text after "<" or "</"), so "<BODY>"
    // finds "BO" and "<BLINK>" finds "BL"; a key ending in ">" stands for a
    // name with nothing after it ("B>" is <b> alone, not <bx>). Opening and
    // closing tags have tables of their own. A tag no key matches is dropped.
    using TagHandler = TagEnd (Renderer::*)(const TagCall&);
    struct TagEntry {
        const char* key;
        TagHandler handler;
    };
    // The entry for `upper` (an upper-cased tag with its "<"), or null.
    static const TagEntry* findTag(QStringView upper);

private:
    const QFontMetrics& fm();
    int textHeight() { return fm().height(); }
    int textWidth(const QString& s);
    void setState(const TextState& s) {
        st_ = s;
        fmDirty_ = true;
    }
    void fontChanged() { fmDirty_ = true; }

    LineInfo buildLine(QStringView text, const LineBox& box, Pass pass, const LineInfo* measured);
    TagEnd tag(QStringView tag, const LineBox& box, Pass pass, const LineInfo* measured);
    int letterValue(const TagCall& t, QChar letter) const;

    // Opening tags.
    TagEnd linkOpen(const TagCall& t);
    TagEnd boldOn(const TagCall& t);
    TagEnd lineBreak(const TagCall& t);
    TagEnd body(const TagCall& t);
    TagEnd blink(const TagCall& t);
    TagEnd fontOpen(const TagCall& t);
    TagEnd highlightOn(const TagCall& t);
    TagEnd rule(const TagCall& t);
    TagEnd italicOn(const TagCall& t);
    TagEnd indentTo(const TagCall& t);
    TagEnd picture(const TagCall& t);
    TagEnd listItem(const TagCall& t);
    TagEnd offset(const TagCall& t);
    TagEnd paragraph(const TagCall& t);
    TagEnd strikeOn(const TagCall& t);
    TagEnd shadowOn(const TagCall& t);
    TagEnd subOn(const TagCall& t);
    TagEnd supOn(const TagCall& t);
    TagEnd underlineOn(const TagCall& t);
    TagEnd listOpen(const TagCall& t);
    // Closing tags.
    TagEnd linkClose(const TagCall& t);
    TagEnd boldOff(const TagCall& t);
    TagEnd colorReset(const TagCall& t);
    TagEnd fontClose(const TagCall& t);
    TagEnd highlightOff(const TagCall& t);
    TagEnd italicOff(const TagCall& t);
    TagEnd listItemClose(const TagCall& t);
    TagEnd offsetClose(const TagCall& t);
    TagEnd paragraphClose(const TagCall& t);
    TagEnd shadowOff(const TagCall& t);
    TagEnd subSupOff(const TagCall& t);
    TagEnd strikeOff(const TagCall& t);
    TagEnd underlineOff(const TagCall& t);
    TagEnd listClose(const TagCall& t);
    // Either way.
    TagEnd error(const TagCall& t);
    TagEnd rotation(const TagCall& t);
    TagEnd hidden(const TagCall& t);

    void drawRun(const ShownText& shown, int width, const LineBox& box, const LineInfo& m);
    void drawText(int x, int baseline, const QString& s, const QColor& color);
    void drawBody(const QString& tag, const QString& upper);
    void closeLinkOnLine(const LineBox& box, Pass pass);

    const MarkupCanvas& canvas_;
    const MarkupOptions& opt_;
    MarkupResult& out_;
    const bool ampersands_;
    QPainter* painter_;
    const QPaintDevice* device_ = nullptr;
    int dpi_ = 96;
    int areaLeft_ = 0, areaTop_ = 0, areaRight_ = 0, areaBottom_ = 0;

    TextState st_;
    std::optional<QFontMetrics> fm_;
    bool fmDirty_ = true;

    // Per line.
    int curX_ = 0;
    int lineWidth_ = 0;
    int lineHeight_ = 0;
    int imgOffset_ = 0;
    bool liSeen_ = false;
    int linkStartX_ = 0;
    // Hit-testing within the line.
    int candidateLink_ = -1;
    QString candidateText_;
    QRect candidateRect_;
    bool pictureHit_ = false;
};

} // namespace mz::markup
