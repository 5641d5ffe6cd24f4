/*
 * Interprets each markup tag for the renderer. findTag maps an upper-cased tag to a member handler
 * by its longest matching key, and tag() packs the line box, the pass and the measured line into a
 * TagCall and calls that handler. Handlers change the carried TextState in st_ (font, colours,
 * link, list, offset, rotation), change the per-line position held in curX_, lineWidth_,
 * lineHeight_ and imgOffset_, or paint through painter_. Colour and paint changes mostly happen
 * only in the Draw pass. Each handler answers whether the line goes on, ends after the tag, or
 * ends before it.
 */
#include "widgets/Drawing.h"
#include "widgets/ImageList.h"
#include "widgets/MarkupRenderer.h"
#include "widgets/PictureContainer.h"

#include <algorithm>
#include <cstring>
#include <iterator>

// Interpretation of tags and pictures.

namespace mz::markup {

namespace {

// Whether `name` (the tag after "<" or "</") is matched by `key`.
bool keyMatches(QStringView name, const char* key) {
    // The match is case-sensitive, so it relies on the name already being upper-cased; for example
    // "B>" matches the name of "<B>" only.
    return name.startsWith(QLatin1StringView(key));
}

} // namespace

const Renderer::TagEntry* Renderer::findTag(QStringView upper) {
    // Keys that share a start are told apart by length: "<SUB>" takes "SUB>" (4 characters),
    // "<UL>" takes "U" because "U>" fails, and "<SUBX>" matches nothing and is dropped.
    static const TagEntry kOpening[] = {
        {"A", &Renderer::linkOpen},  {"B>", &Renderer::boldOn},      {"BR", &Renderer::lineBreak},
        {"BO", &Renderer::body},     {"BL", &Renderer::blink},       {"E", &Renderer::error},
        {"F", &Renderer::fontOpen},  {"HI", &Renderer::highlightOn}, {"HR", &Renderer::rule},
        {"I>", &Renderer::italicOn}, {"IN", &Renderer::indentTo},    {"IM", &Renderer::picture},
        {"L", &Renderer::listItem},  {"OF", &Renderer::offset},      {"P", &Renderer::paragraph},
        {"R", &Renderer::rotation},  {"S>", &Renderer::strikeOn},    {"SH", &Renderer::shadowOn},
        {"SUB>", &Renderer::subOn},  {"SUP>", &Renderer::supOn},     {"U>", &Renderer::underlineOn},
        {"U", &Renderer::listOpen},  {"Z", &Renderer::hidden},
    };
    // Here one-letter keys catch whole families: "</SUB>" and "</SUP>" take "SU", "</STRIKE>"
    // takes "S", "</U>" takes "U>" over "U", and "</UL>" matches only "U".
    static const TagEntry kClosing[] = {
        {"A", &Renderer::linkClose},      {"B>", &Renderer::boldOff},      {"B", &Renderer::colorReset},
        {"E", &Renderer::error},          {"F", &Renderer::fontClose},     {"H", &Renderer::highlightOff},
        {"I", &Renderer::italicOff},      {"L", &Renderer::listItemClose}, {"O", &Renderer::offsetClose},
        {"P", &Renderer::paragraphClose}, {"R", &Renderer::rotation},      {"SH", &Renderer::shadowOff},
        {"SU", &Renderer::subSupOff},     {"S", &Renderer::strikeOff},     {"U>", &Renderer::underlineOff},
        {"U", &Renderer::listClose},      {"Z", &Renderer::hidden},
    };
    // A tag is closing when its second character is "/"; the name then starts at index 2,
    // otherwise at 1.
    const bool closing = upper.size() > 1 && upper[1] == QLatin1Char('/');
    const QStringView name = upper.mid(closing ? 2 : 1);
    const TagEntry* best = nullptr;
    std::size_t bestLength = 0;
    auto consider = [&](const TagEntry& e) {
        const std::size_t length = std::strlen(e.key);
        // Only strictly longer keys replace the best match. Two distinct keys of the same length
        // cannot both start the same name, so no tie arises.
        if (length > bestLength && keyMatches(name, e.key)) {
            best = &e;
            bestLength = length;
        }
    };
    if (closing)
        std::for_each(std::begin(kClosing), std::end(kClosing), consider);
    else
        std::for_each(std::begin(kOpening), std::end(kOpening), consider);
    return best;
}

// Unknown tags return None before the call is built, so the line goes on and the tag leaves no
// trace. When measured is null, which is the case while measuring, the handler sees a zeroed
// LineInfo.
TagEnd Renderer::tag(QStringView tagView, const LineBox& box, Pass pass, const LineInfo* measured) {
    TagCall t;
    t.upper = asciiUpper(tagView);
    const TagEntry* entry = findTag(t.upper);
    if (!entry)
        return TagEnd::None;
    t.tag = tagView.toString();
    t.closing = t.upper.size() > 1 && t.upper[1] == QLatin1Char('/');
    t.at = t.closing ? 2 : 1;
    t.box = box;
    t.pass = pass;
    t.m = measured ? *measured : LineInfo{};
    return (this->*(entry->handler))(t);
}

// The value of the first letter `letter` in the tag, as IND, OF and R take it.
int Renderer::letterValue(const TagCall& t, QChar letter) const {
    // The first occurrence of the letter after "<" or "</" is used, and that single character is
    // handed to attribute() as the attribute name; a tag without the letter gives 0.
    const qsizetype i = t.upper.indexOf(letter, t.at);
    if (i < 0)
        return 0;
    return leadingNumber(attribute(t.upper, t.upper, QStringView(t.upper).mid(i, 1)));
}

// Links ----------------------------------------------------------------------

TagEnd Renderer::linkOpen(const TagCall& t) {
    // Link numbers count up from 1 across the text. focusLink counts from 0, hence the +1, while
    // hoverLink is compared as it stands.
    st_.linkCounter++;
    st_.linkNumber = st_.linkCounter;
    st_.linkText = firstQuoted(t.tag);
    st_.inLink = true;
    st_.brushBeforeLink = st_.brush;
    linkStartX_ = curX_;
    if (st_.linkNumber == opt_.focusLink + 1)
        out_.focusAnchor = st_.linkText;
    const bool isHover = st_.linkNumber == opt_.hoverLink;
    // Underline and hover colours apply only when drawing: to every link when hoverStyle is off,
    // or only to the hovered link when it is on.
    if (t.draw() && (!opt_.hoverStyle || isHover)) {
        st_.font.setUnderline(true);
        fontChanged();
        if (opt_.hoverColor != clNone)
            st_.brush = opt_.hoverColor;
        if (opt_.hoverFontColor != clNone)
            st_.color = opt_.hoverFontColor;
    }
    // Unless the text is selected, the link colour replaces the text colour; only the hovered link
    // under hoverStyle with a hover font colour keeps that colour.
    if (!opt_.selected && !(opt_.hoverFontColor != clNone && opt_.hoverStyle && isHover))
        st_.color = opt_.linkColor;
    return TagEnd::None;
}

TagEnd Renderer::linkClose(const TagCall& t) {
    if (st_.inLink)
        closeLinkOnLine(t.box, t.pass);
    // Mirrors the opening condition, so only links that were styled have their underline and brush
    // undone.
    if (t.draw() && (!opt_.hoverStyle || st_.linkNumber == opt_.hoverLink)) {
        st_.font.setUnderline(false);
        fontChanged();
        st_.brush = st_.brushBeforeLink;
    }
    // The colour returns to the canvas font colour, not to any colour that was set before the
    // link.
    if (!opt_.selected)
        st_.color = canvas_.fontColor;
    st_.inLink = false;
    return TagEnd::None;
}

// Font styles ------------------------------------------------------------------

TagEnd Renderer::boldOn(const TagCall&) {
    // The style tags only set or clear the font flag, so the first closing tag ends the style even
    // after several openings.
    st_.font.setBold(true);
    fontChanged();
    return TagEnd::None;
}

TagEnd Renderer::boldOff(const TagCall&) {
    st_.font.setBold(false);
    fontChanged();
    return TagEnd::None;
}

TagEnd Renderer::italicOn(const TagCall&) {
    st_.font.setItalic(true);
    fontChanged();
    return TagEnd::None;
}

// Any closing tag that starts with I: </i>, and also </ind> and </img>.
TagEnd Renderer::italicOff(const TagCall&) {
    st_.font.setItalic(false);
    fontChanged();
    return TagEnd::None;
}

TagEnd Renderer::strikeOn(const TagCall&) {
    st_.font.setStrikeOut(true);
    fontChanged();
    return TagEnd::None;
}

TagEnd Renderer::strikeOff(const TagCall&) {
    st_.font.setStrikeOut(false);
    fontChanged();
    return TagEnd::None;
}

TagEnd Renderer::underlineOn(const TagCall&) {
    st_.font.setUnderline(true);
    fontChanged();
    return TagEnd::None;
}

TagEnd Renderer::underlineOff(const TagCall&) {
    st_.font.setUnderline(false);
    fontChanged();
    return TagEnd::None;
}

TagEnd Renderer::shadowOn(const TagCall&) {
    st_.shadow = true;
    return TagEnd::None;
}

TagEnd Renderer::shadowOff(const TagCall&) {
    st_.shadow = false;
    return TagEnd::None;
}

TagEnd Renderer::subOn(const TagCall&) {
    st_.sub = true;
    return TagEnd::None;
}

TagEnd Renderer::supOn(const TagCall&) {
    st_.sup = true;
    return TagEnd::None;
}

TagEnd Renderer::subSupOff(const TagCall&) {
    // "</SUB>" and "</SUP>" both clear both flags.
    st_.sub = false;
    st_.sup = false;
    return TagEnd::None;
}

TagEnd Renderer::error(const TagCall& t) {
    // Only the Draw pass changes the flag: an opening tag sets it and a closing tag clears it.
    if (t.draw())
        st_.error = !t.closing;
    return TagEnd::None;
}

TagEnd Renderer::rotation(const TagCall& t) {
    // "R" is in both tables: a closing tag resets the rotation to 0, and an opening tag reads its
    // A value, or 0 if it has none.
    st_.rotation = t.closing ? 0 : letterValue(t, QLatin1Char('A'));
    return TagEnd::None;
}

TagEnd Renderer::hidden(const TagCall& t) {
    // No nesting count is kept, so the first </z> shows text again.
    st_.hidden = !t.closing;
    return TagEnd::None;
}

TagEnd Renderer::fontOpen(const TagCall& t) {
    bool found = false;
    // FACE is read from the tag as written, so the family keeps its case; an empty face leaves the
    // font alone.
    const QString face = attribute(t.upper, t.tag, u"FACE", &found);
    if (found && !face.isEmpty()) {
        st_.font.setFamily(face);
        fontChanged();
    }
    const QString color = attribute(t.upper, t.upper, u" COLOR", &found);
    if (found && !opt_.selected)
        st_.color = parseColor(color);
    // The brush is saved at every <font>, even one without BGCOLOR, so </font> restores the brush
    // as it was at the latest opening tag.
    st_.brushBeforeFont = st_.brush;
    const QString bg = attribute(t.upper, t.upper, u"BGCOLOR", &found);
    if (found && t.draw() && !opt_.selected)
        st_.brush = parseColor(bg);
    const QString size = attribute(t.upper, t.upper, u"SIZE", &found);
    if (found) {
        static constexpr int kSizes[] = {8, 10, 12, 14, 16};
        const int n = leadingNumber(size);
        // Sizes 1 to 5 are steps, so SIZE=3 gives 12 points. Other values are points as given, so
        // SIZE=20 gives 20, while 0 or no number leaves the size unchanged.
        const int points = n >= 1 && n <= 5 ? kSizes[n - 1] : n;
        if (points > 0) {
            st_.font.setPointSize(points);
            fontChanged();
        }
    }
    return TagEnd::None;
}

TagEnd Renderer::fontClose(const TagCall& t) {
    // Family and size go back to the canvas font. A font set in pixels reports a pointSize() of
    // -1, so its pixel size is copied instead. Bold, italic and the other styles stay as they are.
    const int baseSize = canvas_.font.pointSize();
    st_.font.setFamily(canvas_.font.family());
    if (baseSize > 0)
        st_.font.setPointSize(baseSize);
    else
        st_.font.setPixelSize(canvas_.font.pixelSize());
    fontChanged();
    // Colour and brush are restored only when drawing and when the text is not selected.
    if (t.draw() && !opt_.selected) {
        st_.color = canvas_.fontColor;
        st_.brush = st_.brushBeforeFont;
    }
    return TagEnd::None;
}

// Colours ------------------------------------------------------------------------

TagEnd Renderer::body(const TagCall& t) {
    // Body fills are painted only when drawing and not selected, wherever the tag appears in the
    // text.
    if (t.draw() && !opt_.selected)
        drawBody(t.tag, t.upper);
    return TagEnd::None;
}

TagEnd Renderer::blink(const TagCall&) {
    // With blinking off, the text takes the canvas brush colour; a closing </bl...> sets it back
    // through colorReset.
    if (!opt_.blink)
        st_.color = canvas_.brushColor;
    return TagEnd::None;
}

// Any closing tag that starts with B other than </b>: </body>, </blink>.
TagEnd Renderer::colorReset(const TagCall&) {
    st_.color = canvas_.fontColor;
    return TagEnd::None;
}

TagEnd Renderer::highlightOn(const TagCall& t) {
    if (t.draw()) {
        // Only one saved pair is kept: the closing tag restores whatever the latest opening tag
        // saved.
        st_.colorBeforeHi = st_.color;
        st_.brushBeforeHi = st_.brush;
        st_.brush = clHighlight;
        st_.color = clHighlightText;
    }
    return TagEnd::None;
}

TagEnd Renderer::highlightOff(const TagCall& t) {
    if (t.draw()) {
        st_.color = st_.colorBeforeHi;
        st_.brush = st_.brushBeforeHi;
    }
    return TagEnd::None;
}

// Lines and layout -------------------------------------------------------------------

TagEnd Renderer::lineBreak(const TagCall&) {
    // <br> ends the line after itself.
    return TagEnd::After;
}

TagEnd Renderer::rule(const TagCall& t) {
    if (t.draw() && painter_) {
        // One row below the first row under the line, to the area's right edge.
        const int y = t.box.top + t.m.height + t.m.supExt + 1;
        // The rule ends the line in every pass, so the measured and the drawn lines break at the
        // same place; painting happens only when the area reaches past the line's left edge.
        if (areaRight_ > t.box.left)
            painter_->fillRect(QRect(t.box.left, y, areaRight_ - t.box.left, 1), QColor(0, 0, 0));
    }
    return TagEnd::After;
}

TagEnd Renderer::indentTo(const TagCall& t) {
    // Indents to an absolute x from the line start, moving only forward. With lineWidth_ at 40,
    // <IND X=100> moves the pen by 60 and sets the width to 100, while X=30 does nothing.
    const int n = letterValue(t, QLatin1Char('X'));
    if (n > lineWidth_) {
        curX_ += n - lineWidth_;
        lineWidth_ = n;
    }
    return TagEnd::None;
}

TagEnd Renderer::offset(const TagCall& t) {
    const int n = letterValue(t, QLatin1Char('X'));
    // The offset is stored in every pass and narrows the room that a picture is measured against;
    // the pen is set to n only when drawing or hit-testing.
    st_.ofOffset = n;
    if (t.pass != Pass::Measure)
        curX_ = n;
    return TagEnd::None;
}

TagEnd Renderer::offsetClose(const TagCall&) {
    // Clears only the stored offset; the pen stays where it is.
    st_.ofOffset = 0;
    return TagEnd::None;
}

TagEnd Renderer::paragraph(const TagCall& t) {
    bool found = false;
    const QString align = attribute(t.upper, t.upper, u"ALIGN", &found);
    if (found) {
        // Values are matched by their start, so "RIGHTX" counts as RIGHT; an unknown value keeps
        // the current alignment.
        if (align.startsWith(QLatin1String("RIGHT")))
            st_.align = Align::Right;
        else if (align.startsWith(QLatin1String("LEFT")))
            st_.align = Align::Left;
        else if (align.startsWith(QLatin1String("CENTER")))
            st_.align = Align::Center;
    }
    // INDENT is looked up once for its presence and again for its value; without it, the previous
    // indent carries on.
    attribute(t.upper, t.upper, u"INDENT", &found);
    if (found)
        st_.indent = leadingNumber(attribute(t.upper, t.upper, u"INDENT"));
    const QString bg = attribute(t.upper, t.upper, u"BGCOLOR", &found);
    // The band spans the whole area width over this line's height, and only when drawing.
    if (found && t.draw() && painter_) {
        bool hasTo = false;
        const QString to = attribute(t.upper, t.upper, u"BGCOLORTO", &hasTo);
        const QRect line(areaLeft_, t.box.top, areaRight_ - areaLeft_, t.box.bottom - t.box.top);
        // With BGCOLORTO, a gradient is painted for this line alone. Without it, the colour is
        // also kept in the state as paraBg, and an invalid colour paints nothing.
        if (hasTo) {
            drawGradient(*painter_, line, parseColor(bg), parseColor(to), 64, false);
        } else {
            st_.paraBg = true;
            st_.paraBgColor = parseColor(bg);
            const QColor col = toQColor(st_.paraBgColor);
            if (col.isValid())
                painter_->fillRect(line, col);
        }
    }
    return TagEnd::None;
}

TagEnd Renderer::paragraphClose(const TagCall& t) {
    if (t.draw()) {
        // When drawing, the brush goes back to the canvas brush colour rather than to a saved one;
        // the line ends after the tag in every pass.
        st_.brush = canvas_.brushColor;
        st_.paraBg = false;
    }
    return TagEnd::After;
}

// Lists ----------------------------------------------------------------------------

TagEnd Renderer::listOpen(const TagCall&) {
    // Each list opening deepens the level by one and ends the line, so its items start on a fresh
    // line.
    st_.listLevel++;
    return TagEnd::After;
}

// Closing a list outside any list takes the underline off, as </u> does.
TagEnd Renderer::listClose(const TagCall&) {
    if (st_.listLevel >= 1) {
        st_.listLevel--;
    } else {
        st_.font.setUnderline(false);
        fontChanged();
    }
    return TagEnd::None;
}

// One item per line: a second item on the same line starts the next line.
TagEnd Renderer::listItem(const TagCall& t) {
    // liSeen_ belongs to the line being built, so a second item returns Before and starts the next
    // line.
    if (liSeen_)
        return TagEnd::Before;
    liSeen_ = true;
    // The indent is 12 pixels per level: at level 2 the text moves 24 pixels to the right, and the
    // bullet sits in the 12 pixels before it.
    const int indent = 12 * st_.listLevel;
    lineWidth_ += indent;
    curX_ += indent;
    if (t.draw() && !st_.hidden && painter_) {
        // Odd levels get a round bullet and even levels the letter o. The baseline is the line's
        // bottom less the subscript room, the picture offset and the descent.
        const QString bullet = st_.listLevel % 2 == 1 ? QString(QChar(0x2022)) : QStringLiteral("o");
        painter_->setFont(st_.font);
        drawText(curX_ - 12, t.box.bottom - t.m.subExt - t.m.imgOffset - fm().descent(), bullet,
                 toQColor(st_.color));
    }
    return TagEnd::None;
}

TagEnd Renderer::listItemClose(const TagCall&) {
    return TagEnd::After;
}

// Pictures ---------------------------------------------------------------------------

TagEnd Renderer::picture(const TagCall& t) {
    const QString& tag = t.tag;
    const QString& upper = t.upper;
    const LineBox& box = t.box;
    const Pass pass = t.pass;
    // SRC is read from the tag as written; only the "IDX:" prefix is matched regardless of case.
    const QString src = attribute(upper, tag, u"SRC");
    QPixmap pic;
    int pw = 0;
    int ph = 0;
    // Image-list pictures are scaled from 96 DPI, so at 144 DPI a 16×16 list gives 24×24. When
    // printing, the print resolution multiplies the size as well.
    const double scale = dpi_ / 96.0;
    if (src.startsWith(QLatin1String("IDX:"), Qt::CaseInsensitive)) {
        const int n = leadingNumber(QStringView(src).mid(4));
        // An index past the end of the list leaves the picture empty, so it takes no room.
        if (opt_.images && n < opt_.images->count()) {
            pic = opt_.images->image(n);
            const double f = scale * (opt_.print ? opt_.resolution : 1.0);
            pw = qRound(opt_.images->width() * f);
            ph = qRound(opt_.images->height() * f);
        }
    } else if (!src.contains(QLatin1Char(':')) && opt_.pictures) {
        pic = opt_.pictures->find(src);
        pw = pic.width();
        ph = pic.height();
    }
    // Pictures by address and shell icons are not supported: no room taken.
    if (pic.isNull())
        return TagEnd::None;

    const int w = leadingNumber(attribute(upper, upper, u"WIDTH"));
    const int h = leadingNumber(attribute(upper, upper, u"HEIGHT"));
    // WIDTH and HEIGHT must both be positive to override the size; WIDTH=20 HEIGHT=10 at 192 DPI
    // gives 40×20.
    if (w > 0 && h > 0) {
        pw = qRound(w * scale);
        ph = qRound(h * scale);
    }

    const int avail = box.right - box.left - st_.ofOffset;
    // Wrapping is decided only while measuring: a picture that no longer fits beside earlier
    // content, but would fit on an empty line, moves to the next line. With 200 available, a width
    // of 150 and a 60-wide picture, it wraps; a picture wider than all the room stays on the
    // current line.
    if (pass == Pass::Measure && !(avail > lineWidth_ + pw) && pw < avail && lineWidth_ > 0)
        return TagEnd::Before;

    if (pass == Pass::Draw && painter_)
        painter_->drawPixmap(QRect(curX_, box.top, pw, ph), pic);
    // Hit-testing inside a link records the picture as the candidate for the click, with its
    // rectangle.
    if (pass == Pass::Hit && st_.inLink && QRect(curX_, box.top, pw, ph).contains(opt_.point)) {
        pictureHit_ = true;
        candidateLink_ = st_.linkNumber;
        candidateText_ = st_.linkText;
        candidateRect_ = QRect(curX_, box.top, pw, ph);
    }
    curX_ += pw;
    lineWidth_ += pw;
    // The line grows to the height of its tallest picture.
    lineHeight_ = std::max(lineHeight_, ph);

    const QString align = attribute(upper, upper, u"ALIGN");
    const int gh = textHeight();
    // imgOffset_ is subtracted from the line's bottom when text is placed, as listItem shows. With
    // a 32-high line and 16-high text, TOP gives 16 and MIDDLE gives 8, while WRAP shrinks the
    // line back to text height. Other values leave the offset unchanged.
    if (align.startsWith(QLatin1String("TOP"))) {
        imgOffset_ = lineHeight_ - gh;
    } else if (align.startsWith(QLatin1String("MIDDLE"))) {
        imgOffset_ = (lineHeight_ - gh) / 2;
    } else if (align.startsWith(QLatin1String("WRAP"))) {
        lineHeight_ = gh;
        imgOffset_ = 0;
    }
    return TagEnd::None;
}

void Renderer::drawBody(const QString& tag, const QString& upper) {
    if (!painter_)
        return;
    const QRect area(areaLeft_, areaTop_, areaRight_ - areaLeft_, areaBottom_ - areaTop_);
    auto named = [&](QStringView name) -> QPixmap {
        bool found = false;
        const QString v = attribute(upper, tag, name, &found);
        if (!found || !opt_.pictures)
            return {};
        return opt_.pictures->find(v);
    };
    bool found = false;
    const QString bg = attribute(upper, upper, u"BGCOLOR", &found);
    if (found) {
        bool hasTo = false;
        const QString to = attribute(upper, upper, u"BGCOLORTO", &hasTo);
        // The colour fill reaches 2 pixels left of the area, while the tile and the corner
        // pictures use the area itself.
        const QRect fill(areaLeft_ - 2, areaTop_, areaRight_ - areaLeft_ + 2, areaBottom_ - areaTop_);
        if (hasTo) {
            bool hasDir = false;
            const QString dir = attribute(upper, upper, u"DIR", &hasDir);
            // Without DIR, or with DIR=H, the gradient is horizontal; any other value makes it
            // vertical.
            const bool horizontal = !hasDir || dir == QLatin1String("H");
            drawGradient(*painter_, fill, parseColor(bg), parseColor(to), 64, !horizontal);
        } else {
            const QColor c = toQColor(parseColor(bg));
            if (c.isValid())
                painter_->fillRect(fill, c);
        }
    }
    // Painting goes in order: colour, then tile, then corner pictures on top. Picture names are
    // read from the tag as written and need a picture container.
    const QPixmap tile = named(u"BACKGROUND");
    if (!tile.isNull())
        painter_->drawTiledPixmap(area, tile);
    const QPixmap topLeft = named(u"BGTOPLEFT");
    if (!topLeft.isNull())
        painter_->drawPixmap(area.topLeft(), topLeft);
    const QPixmap topRight = named(u"BGTOPRIGHT");
    if (!topRight.isNull())
        painter_->drawPixmap(areaRight_ - topRight.width(), areaTop_, topRight);
}

} // namespace mz::markup
