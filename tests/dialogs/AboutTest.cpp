/*
 * Checks the about box and where its version text comes from. TVersionInfo splits a file version
 * into major, minor, release and build. TfrmDlgAbout fills its title and build labels from that
 * info only once it is shown. The other tests pin the fixed design, the pictures given through
 * setPictures, and the Aceptar button that closes the box and stops ScrollText1 stepping. They
 * also pin the verse, notes and closing lines of the scroll text model and the four fonts that
 * draw them. Dialogs built with the fixture's TimerService run on a FakeTimerClock rather than the
 * program's own service.
 */
#include "dialogs/ScrollText.h"
#include "dialogs/VersionInfo.h"
#include "dialogs/uFrmDlgAbout.h"
#include "platform/Addresses.h"
#include "platform/DesktopStyle.h"
#include "tests/dialogs/FakeTimerClock.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using mz::TfrmDlgAbout;
using mz::TVersionInfo;

TEST(VersionInfo, SplitsTheFileVersion) {
    // Each part that cannot be found reads as this text, which the dialog test below also expects
    // inside the title and build labels.
    const QString na = "<info not available>";
    struct Case {
        const char* fileVersion;
        QString major, minor, release, build;
    };
    // A "." anywhere in the string makes "." the separator, so "1,2.3.4" splits into "1,2", "3",
    // "4" and an empty build. Otherwise "," separates and the spaces after it are dropped, as "2,
    // 3, 4, 567" shows. Everything after the third separator is the build. A string with no
    // separator, like "1010" or the empty one, gives the not-available text in every part.
    const Case cases[] = {
        {"1.0.0.1010", "1", "0", "0", "1010"},
        {"1,0,0,1010", "1", "0", "0", "1010"},
        {"2, 3, 4, 567", "2", "3", "4", "567"},
        {"1,2.3.4", "1,2", "3", "4", ""},          // "." wins over ","
        {"1.0.0.1010.7", "1", "0", "0", "1010.7"}, // the rest is the build
        {"1.2", "1", "2", "", ""},
        {"1010", na, na, na, na},
        {"", na, na, na, na},
    };
    for (const Case& c : cases) {
        // The same product name is used for every case, so each difference in the parts comes from
        // the file version alone.
        const TVersionInfo info("Morvek Zefra", c.fileVersion);
        EXPECT_EQ(info.MajorVersion(), c.major) << c.fileVersion;
        EXPECT_EQ(info.MinorVersion(), c.minor) << c.fileVersion;
        EXPECT_EQ(info.Release(), c.release) << c.fileVersion;
        EXPECT_EQ(info.Build(), c.build) << c.fileVersion;
    }
}

TEST(VersionInfo, ThePrograms) {
    // A default-built TVersionInfo describes the program itself; the dialog's title and build text
    // below are derived from these two values.
    const TVersionInfo info;
    EXPECT_EQ(info.ProductName(), "Morvek Zefra");
    EXPECT_EQ(info.FileVersion(), "1.0.0.1010");
}

class AboutTest : public ::testing::Test {
protected:
    // The fixture's timer service runs on a FakeTimerClock, so dialogs built with it do not use
    // the program's own service.
    AboutTest() : service(std::make_unique<mz::test::FakeTimerClock>()) {}
    mz::TimerService service;
};

TEST_F(AboutTest, ShowsTheProgramsVersionWhenShown) {
    TfrmDlgAbout about; // the program's own information and timer service
    // The labels stay empty until the dialog is shown, so their text is filled on show rather than
    // in the constructor.
    EXPECT_TRUE(about.lblTitulo->text().isEmpty());
    about.show();
    // From "1.0.0.1010" the title joins the product name, " v" and major.minor.release, and only
    // the build part goes to lblVersion.
    EXPECT_EQ(about.lblTitulo->text(), "Morvek Zefra v1.0.0");
    EXPECT_EQ(about.lblVersion->text(), "Build 1010");
    EXPECT_TRUE(about.lblVersion->alignment() & Qt::AlignRight);
}

TEST_F(AboutTest, WithoutVersionInformationEachPartSaysSo) {
    // With empty product name and file version, the title starts with a bare space before "v" and
    // each of its three parts, like the build, is the not-available text.
    TfrmDlgAbout about(TVersionInfo("", ""), service);
    about.show();
    EXPECT_EQ(about.lblTitulo->text(), " v<info not available>.<info not available>.<info not available>");
    EXPECT_EQ(about.lblVersion->text(), "Build <info not available>");
}

TEST_F(AboutTest, HasItsDesign) {
    TfrmDlgAbout about(TVersionInfo(), service);
    EXPECT_EQ(about.windowTitle(), "Acerca de...");
    EXPECT_EQ(about.size(), QSize(427, 295));
    EXPECT_EQ(about.font().pointSize(), 8);
    // The expected family goes through desktopFamily, so the check holds whatever face the
    // platform maps the classic one to.
    EXPECT_EQ(about.font().family(), mz::desktopFamily("MS Sans Serif"));
    EXPECT_EQ(about.palette().color(QPalette::Window), QColor(Qt::white));

    EXPECT_EQ(about.lblUsuario->text(), "Palabra del Dios único e incomparable.");
    EXPECT_EQ(about.lblUsuario->palette().color(QPalette::WindowText), QColor(255, 128, 128));
    EXPECT_EQ(about.btnAceptar->text(), "Aceptar");
    EXPECT_EQ(about.Image1->size(), QSize(132, 245));
    EXPECT_EQ(about.Image1->x(), 0);
    EXPECT_EQ(about.imgID->size(), QSize(32, 32));
    EXPECT_EQ(about.ScrollText1->size(), QSize(268, 150));
    EXPECT_EQ(about.bvlSepTitulo->frameShape(), QFrame::HLine);
    EXPECT_EQ(about.bvlSepBoton->frameShape(), QFrame::HLine);

    // Solid fills let the emblem be checked by sampling a single pixel; the picture is checked by
    // size only.
    QPixmap picture(132, 245);
    picture.fill(Qt::blue);
    QPixmap emblem(32, 32);
    emblem.fill(Qt::red);
    about.setPictures(picture, emblem);
    EXPECT_EQ(about.Image1->pixmap().size(), QSize(132, 245));
    EXPECT_EQ(about.imgID->pixmap().toImage().pixelColor(5, 5), QColor(Qt::red));
}

TEST_F(AboutTest, AceptarClosesTheBox) {
    TfrmDlgAbout about(TVersionInfo(), service);
    about.show();
    // Showing the box starts the scroll text stepping; accepting must stop it as well as close the
    // box with Accepted.
    EXPECT_TRUE(about.ScrollText1->isStepping());
    about.btnAceptar->click();
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.result(), QDialog::Accepted);
    EXPECT_FALSE(about.ScrollText1->isStepping());
}

TEST_F(AboutTest, ScrollsTheVerseAndTheNotesInTheirFonts) {
    TfrmDlgAbout about(TVersionInfo(), service);
    // Lines() gives each scrolled line's text together with the name of the font it is drawn in;
    // the texts are gathered so whole lists can be compared.
    const auto lines = about.ScrollText1->model().Lines();
    QStringList texts;
    for (const auto& line : lines)
        texts << line.text;

    const QStringList verse = {
        "Guarda y escucha todas estas palabras",
        "que yo te mando, para que haciendo lo bueno",
        "y lo recto ante los ojos de Jehová tu Dios,",
        "te vaya bien a ti y a tus hijos",
        "después de ti para siempre.",
        "Dt. 12:28",
        "",
    };
    // The verse block, its trailing blank line included, opens the model, and every one of its
    // lines uses the Verso font.
    ASSERT_GE(lines.size(), verse.size());
    for (qsizetype i = 0; i < verse.size(); ++i) {
        EXPECT_EQ(texts[i], verse[i]) << i;
        EXPECT_EQ(lines[i].fontName, "Verso") << i;
    }

    const QStringList closing = {
        "La selección de versículos presentada en este software",
        "es el resultado del estudio bíblico.",
        "",
        "Si usted ofrendo por este software sustentará el costo de",
        "desarrollo de futuras versiones y nuevos proyectos.",
        "",
        "Dedico esta labor a nuestro Dios como un fruto por la",
        "gratitud de la justificación de mi vida a través de su",
        "precioso hijo Jesús.",
        "",
        "Morvek Zefra",
    };
    // The closing block is compared as the tail of the list. Only its final line is checked for
    // Negrita; its other lines fall inside the range checked further down.
    ASSERT_GE(texts.size(), verse.size() + closing.size());
    EXPECT_EQ(texts.mid(texts.size() - closing.size()), closing);
    EXPECT_EQ(lines.back().fontName, "Negrita");

    // The notes between them: the addresses and the credits of the text.
    const QStringList notes = texts.mid(verse.size(), texts.size() - verse.size() - closing.size());
    // The web site and feedback constants must each be a whole line, since contains on a list
    // matches whole strings. The credit words are searched in the joined text so they may span
    // lines.
    EXPECT_TRUE(notes.contains(mz::kWebSite));
    EXPECT_TRUE(notes.contains(mz::kFeedbackAddress));
    EXPECT_TRUE(notes.join(' ').contains("Reina-Valera 1909"));
    EXPECT_TRUE(notes.join(' ').contains("dominio público"));
    EXPECT_TRUE(notes.join(' ').contains("SWORD"));
    EXPECT_TRUE(notes.back().isEmpty());
    // From the first note up to the line before the last, which also covers every closing line but
    // the final one, each line is in Texto or Seccion. Exactly one line in the whole model uses
    // Seccion.
    for (qsizetype i = verse.size(); i < lines.size() - 1; ++i) {
        const QString& font = lines[i].fontName;
        EXPECT_TRUE(font == "Texto" || font == "Seccion") << texts[i].toStdString();
    }
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(), [](const auto& l) { return l.fontName == "Seccion"; }), 1);
}

TEST_F(AboutTest, ScrollFontsHaveTheirColoursAndEffects) {
    TfrmDlgAbout about(TVersionInfo(), service);
    // Each font name maps to a ScrollFont holding a QFont, a colour, a shadow offset and an
    // optional pair of gradient colours.
    const auto& model = about.ScrollText1->model();
    struct Case {
        const char* name;
        QColor colour;
        bool shadow;
    };
    const Case cases[] = {
        {"Verso", QColor(0xBA, 0x89, 0x3A), true},
        {"Seccion", QColor(0x3D, 0x48, 0x9A), false},
        {"Texto", QColor(0x80, 0x80, 0x80), true},
        {"Negrita", QColor(0x40, 0x40, 0x40), false},
    };
    // Exactly four names exist, each Tahoma at 8 points; Verso and Texto cast a (1, 1) shadow and
    // the other two have a null offset.
    EXPECT_EQ(model.FontNames().size(), 4);
    for (const Case& c : cases) {
        const mz::ScrollFont& font = model.Font(c.name);
        EXPECT_EQ(font.color, c.colour) << c.name;
        EXPECT_EQ(font.font.family(), mz::desktopFamily("Tahoma")) << c.name;
        EXPECT_EQ(font.font.pointSize(), 8) << c.name;
        EXPECT_EQ(font.shadowOffset, c.shadow ? QPoint(1, 1) : QPoint()) << c.name;
    }
    const mz::ScrollFont& verso = model.Font("Verso");
    // Verso carries a two-colour gradient, while Texto has none.
    ASSERT_TRUE(verso.gradient.has_value());
    EXPECT_EQ(verso.gradient->first, QColor(0x11, 0x33, 0xCC));
    EXPECT_EQ(verso.gradient->second, QColor(0xAA, 0x22, 0xFF));
    EXPECT_FALSE(model.Font("Texto").gradient.has_value());
}

} // namespace
