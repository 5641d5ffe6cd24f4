// The controller's life: start, the failure to read the settings, applying
// the settings to the alert window, the display timer's states and exit.
#include "tests/shell/FormFixture.h"

#include "platform/QtText.h"
#include "shell/DisplayState.h"
#include "shell/PagDesplegado.h"
#include "shell/TrayMenu.h"
#include "widgets/AlertWindow.h"
#include "widgets/FadeAlertWindow.h"
#include "widgets/NotifyTrayIcon.h"

#include <QAction>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <filesystem>

namespace mz::test {
namespace {

// Store key under which the popup's saved "X" and "Y" position is read when applying the settings
// and written on exit.
const QString kStoreKey = QStringLiteral("\\SOFTWARE\\\\Kovrin\\ALERT");

using FormLife = FormTest;

// The shipped settings apply during construction, so before any tick the form is already hidden,
// the tray icon is set up and the timer runs at the stored 900 seconds (900 * 1000 ms). The
// startup balloon is only requested (its text, icon and 10000 ms timeout are recorded) and the
// source is the book button captioned with the stored book name.
TEST_F(FormLife, StartsHiddenInTheTrayWithTheSettingsApplied) {
    TfrmDlgOpcs& f = MakeForm();
    // errors collects every error message the form reports; an empty list means the shipped
    // settings file was read without complaint.
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_FALSE(f.isVisible());
    // No popup exists until the first tick, so nothing is on screen and no countdown runs.
    EXPECT_EQ(f.ZefraWindow->Popup(), nullptr) << "the first passage waits for the first tick";
    EXPECT_FALSE(f.ZefraWindow->CountdownActive()) << "nothing on screen, nothing counting down";

    EXPECT_EQ(f.TrayIcon->Hint(), QStringLiteral("Morvek Zefra"));
    EXPECT_TRUE(f.TrayIcon->IconVisible());
    EXPECT_FALSE(f.TrayIcon->Icon().isNull());
    EXPECT_EQ(f.TrayIcon->PopupMenu(), f.pmuTrayIcon);
    EXPECT_TRUE(f.TrayIcon->LeftPopup());
    EXPECT_TRUE(f.TrayIcon->MinimizeToTray());

    ASSERT_TRUE(f.StartupBalloon().has_value());
    const BalloonRequest& balloon = *f.StartupBalloon();
    EXPECT_EQ(balloon.title, QStringLiteral("Morvek Zefra"));
    EXPECT_EQ(balloon.text,
              QStringLiteral("Para m\u00e1s opciones haga clic con el\nbot\u00f3n derecho del mouse..."));
    EXPECT_EQ(balloon.icon, BalloonIcon::Information);
    EXPECT_EQ(balloon.timeoutMs, 10000);

    // The directories come from the environment the fixture passes in; the database starts on the
    // shipped directory and only moves to the program directory while the options window is open.
    EXPECT_EQ(f.WindowsDir(), ShippedDir());
    EXPECT_EQ(f.ExeDir(), exe.dir());
    EXPECT_EQ(f.xmlDB.DataBase(), f.WindowsDir());
    EXPECT_TRUE(f.tmrZefra->isActive());
    EXPECT_EQ(f.tmrZefra->interval(), 900 * 1000);
    EXPECT_EQ(f.DisplayState().Mode(), TDisplayMode::Displaying);
    EXPECT_EQ(f.LineWidth(), 40);
    EXPECT_TRUE(f.pagDesplegado->rbtFteLibro->isChecked());
    EXPECT_EQ(f.pagDesplegado->rbtFteLibro->text(), QStringLiteral("Proverbios"));
}

TEST_F(FormLife, TheOptionsWindowHasNoCloseButtonAndRefusesToClose) {
    TfrmDlgOpcs& f = MakeForm();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Opciones..."));
    EXPECT_FALSE(f.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(f.windowFlags() & Qt::WindowMinimizeButtonHint);
    // The size may exceed the client constants (frame and title bar), so only a lower bound is
    // checked; equal minimum and maximum mean the size is fixed.
    EXPECT_GE(f.width(), TfrmDlgOpcs::kClientWidth);
    EXPECT_GE(f.height(), TfrmDlgOpcs::kClientHeight);
    EXPECT_EQ(f.minimumSize(), f.maximumSize()) << "a dialog border cannot be resized";

    f.pmuTrayIcon->opcOpciones->trigger();
    ASSERT_TRUE(f.isVisible());
    // close() returns false because the close is refused, which keeps the window shown; only a
    // terminating program lets it close.
    EXPECT_FALSE(f.close());
    EXPECT_TRUE(f.isVisible());
}

TEST_F(FormLife, ASettingsFileThatCannotBeReadLeavesTheDesignValues) {
    // Deleting the settings file from the program directory makes reading fail during
    // construction.
    std::filesystem::remove(exe.dir() + "Kovrin.ini");
    TfrmDlgOpcs& f = MakeForm();
    // Exactly one error is reported, and it names the file, so the user can tell which settings
    // file was missing.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("Kovrin.ini"))) << errors[0].toStdString();
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(f.StartupBalloon().has_value()) << "the balloon comes after the settings";
    EXPECT_TRUE(f.tmrZefra->isActive());
    // With no settings read, the timer still starts, at the design interval, and the width stays 0
    // instead of the shipped 40.
    EXPECT_EQ(f.tmrZefra->interval(), TDisplayState::kDesignIntervalMs);
    EXPECT_TRUE(f.pagDesplegado->rbtFteLibro->isChecked());
    EXPECT_EQ(f.pagDesplegado->rbtFteLibro->text(), QStringLiteral("Proverbios"));
    EXPECT_EQ(f.LineWidth(), 0);
    // The tray still works: the directories were taken before the failure.
    EXPECT_EQ(f.xmlDB.DataBase(), ShippedDir());
    // A tick after the failure still shows a passage and adds no error, because the data directory
    // was set before the settings were read.
    f.tmrZefraTimer();
    EXPECT_EQ(errors.size(), 1);
    EXPECT_TRUE(f.ZefraWindow->Popup() && f.ZefraWindow->Popup()->isVisible());
    // The expected error is cleared once it has been checked.
    errors.clear();
}

// The settings error names a path the file system spells in UTF-8; the error
// box shows it as written.
TEST_F(FormLife, AnAccentedProgramDirectoryShowsAsWrittenInTheErrorBox) {
    // The temporary directory's name holds a multibyte UTF-8 character, and no settings file is
    // written into it, so reading the settings fails.
    TableDir jose("mz-jos\xC3\xA9-"); // without "Kovrin.ini"
    SetProgramDirectory(jose.dir());
    // The form is built by hand, not through MakeForm, so that its program directory is the
    // accented one while the data and the store stay the fixture's.
    TFormEnvironment env;
    env.ExeDir = jose.dir();
    env.WindowsDir = ShippedDir();
    env.Store = store.get();
    form = std::make_unique<TfrmDlgOpcs>(env);
    ASSERT_EQ(errors.size(), 1);
    // The error must hold the path decoded from UTF-8 and the accented name as written, not a
    // byte-for-byte Latin-1 reading of it.
    EXPECT_TRUE(errors[0].contains(QString::fromUtf8(jose.file("Kovrin.ini")))) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains(QStringLiteral("jos\u00e9-"))) << errors[0].toStdString();
    // The form is destroyed before jose goes out of scope, so it never outlives the directory it
    // was pointed at.
    form.reset();
    errors.clear();
}

TEST_F(FormLife, TheAlertWindowIsConfiguredAsDesigned) {
    TfrmDlgOpcs& f = MakeForm();
    const TFadeAlertWindow& w = *f.ZefraWindow;
    // The alert window holds a single message with tag 0; the later tests change its image index
    // through Item(0).
    ASSERT_EQ(w.AlertMessages().Count(), 1);
    EXPECT_EQ(w.AlertMessages().Item(0)->Tag(), 0);
    EXPECT_FALSE(w.AlwaysOnTop());
    EXPECT_FALSE(w.AutoDelete());
    // Fading runs from alpha 0 to 220 in steps of 2, with FadeTime 10 between steps.
    EXPECT_EQ(w.FadeTime(), 10);
    EXPECT_EQ(w.FadeStep(), 2);
    EXPECT_EQ(w.AlphaStart(), 0);
    EXPECT_EQ(w.AlphaEnd(), 220);
    EXPECT_EQ(w.ScreenMarginX(), 5);
    EXPECT_EQ(w.ScreenMarginY(), 5);
    EXPECT_EQ(w.MarginX(), 4);
    EXPECT_EQ(w.MarginY(), 4);
    EXPECT_EQ(w.PopupWidth(), 300);
    EXPECT_EQ(w.PopupHeight(), 250);
    EXPECT_EQ(w.GradientDirection(), gdVertical);
    EXPECT_EQ(w.FontColor(), clBlack);
    EXPECT_EQ(w.Font().pointSize(), 8);
    EXPECT_TRUE(w.Hover());
    EXPECT_TRUE(w.ShowScrollers());
    EXPECT_FALSE(w.ShowDelete());
    EXPECT_FALSE(w.ShowPopup());
    EXPECT_EQ(w.HintNextBtn(), QStringLiteral("Pr\u00f3ximo zefra"));
    EXPECT_EQ(w.HintPrevBtn(), QStringLiteral("Anterior zefra"));
    EXPECT_EQ(w.HintCloseBtn(), QStringLiteral("Cerrar zefra"));
    EXPECT_EQ(w.HintDeleteBtn(), QStringLiteral("Quitar"));
    EXPECT_EQ(w.HintPopupBtn(), QStringLiteral("Popup"));
    EXPECT_EQ(w.PositionFormat(), QStringLiteral("%d de %d"));
    EXPECT_EQ(w.RegistryKey(), QStringLiteral("\\Kovrin"));
    EXPECT_EQ(w.Images(), &f.ilstIDWnd);
    // Seven window icons, the same seven the icon menu in the options window offers.
    EXPECT_EQ(f.ilstIDWnd.count(), 7);
    // The shipped settings: "Office 2003 Classic" at the lower right, icon 0,
    // closing by itself after 10 seconds.
    EXPECT_EQ(w.Style(), asOffice2003Classic);
    // The fields are in the order listed in the style test below: window, caption, border, hover
    // and pressed-button colours.
    const TAlertColors designed{clWhite,  0xC9D1D5, 0xC8D0D4, 0x8C8D8E, clActiveCaption,
                                0xD2BDB6, 0xD2BDB6, 0xB59285, 0xB59285};
    EXPECT_EQ(w.Colors(), designed);
    EXPECT_EQ(w.WindowPosition(), wpRightBottom);
    EXPECT_EQ(w.AlertMessages().Item(0)->ImageIndex(), 0);
    EXPECT_TRUE(w.AutoHide());
    // AutoHide with DisplayTime 10000 ms is the shipped "Desplegado" of 10 seconds turned into
    // milliseconds.
    EXPECT_EQ(w.DisplayTime(), 10000);
}

TEST_F(FormLife, EveryPositionCodePlacesTheWindow) {
    // Saved popup coordinates are written before the form exists, so only the preset position
    // could show them.
    store->writeInt(kStoreKey, QStringLiteral("X"), 123);
    store->writeInt(kStoreKey, QStringLiteral("Y"), 45);
    TfrmDlgOpcs& f = MakeForm();
    const struct {
        int code;
        TWindowPosition position;
    } cases[] = {{0, wpPreset},  {1, wpRightBottom}, {2, wpLeftBottom},  {3, wpRightTop},
                 {4, wpLeftTop}, {5, wpCenter},      {6, wpRightBottom}, {255, wpRightBottom}};
    for (const auto& c : cases) {
        IniValues ini;
        ini.Posicion = c.code;
        WriteIni(ini);
        // ApplySettings is called again on the live form after each rewrite of the file, so each
        // case is read fresh and not left over from construction.
        f.ApplySettings();
        EXPECT_EQ(f.ZefraWindow->WindowPosition(), c.position) << "Posicion " << c.code;
    }
    // Only the user-determined position reads the saved one.
    IniValues ini;
    ini.Posicion = 0;
    WriteIni(ini);
    // Zeroing the coordinates first shows that applying position 0 reloads 123 and 45 from the
    // store and does not keep what the window held.
    f.ZefraWindow->SetPopupLeft(0);
    f.ZefraWindow->SetPopupTop(0);
    f.ApplySettings();
    EXPECT_EQ(f.ZefraWindow->PopupLeft(), 123);
    EXPECT_EQ(f.ZefraWindow->PopupTop(), 45);
}

// The colours a predefined style gives the alert window.
TAlertColors StyleColours(TFadeAlertWindowStyle style) {
    // A fresh window with only the style set gives the reference colours the form must reproduce
    // for that style.
    TFadeAlertWindow w;
    w.SetStyle(style);
    return w.Colors();
}

TEST_F(FormLife, EveryStyleCodeColoursTheWindow) {
    TfrmDlgOpcs& f = MakeForm();
    // Code 0 keeps the predefined blue style but replaces its four button colours, so the expected
    // set is the style's colours with those four changed.
    TAlertColors blue = StyleColours(asOffice2003Blue);
    blue.BtnDownColor = 0xB59285;
    blue.BtnDownColorTo = 0xC6AAA0;
    blue.BtnHoverColor = 0xDCCDC8;
    blue.BtnHoverColorTo = 0xD2BDB6;
    // WindowColor, WindowColorTo, CaptionColor, CaptionColorTo, BorderColor,
    // BtnHoverColor, BtnHoverColorTo, BtnDownColor, BtnDownColorTo.
    const TAlertColors zune{0xFFFFFF, 0xE2E2E2, 0xA8C5F4, 0x0447B4, 0x808080,
                            0xE2E2E2, 0xE2E2E2, 0xE2E2E2, 0xC0C0C0};
    // Each theme is a full colour set of its own, laid over whatever style is current.
    const TAlertColors royale{0xFFFFFF, 0xE2E2E2, 0xF1C699, 0x944325, 0x808080,
                              0xE2E2E2, 0xE2E2E2, 0xE2E2E2, 0xC0C0C0};
    const TAlertColors ellas{0xF5EBFF, 0xDCB9FF, 0xEFDFFF, 0xC080FF, 0xAC59FF,
                             0xDCCDC8, 0xD2BDB6, 0xB59285, 0xC6AAA0};
    const struct {
        int code;
        TFadeAlertWindowStyle style;
        TAlertColors colours;
    } cases[] = {
        {0, asOffice2003Blue, blue},
        {1, asOffice2003Silver, StyleColours(asOffice2003Silver)},
        {2, asOffice2003Olive, StyleColours(asOffice2003Olive)},
        {3, asOffice2003Classic, StyleColours(asOffice2003Classic)},
        {4, asOffice2007Luna, StyleColours(asOffice2007Luna)},
        {5, asOffice2007Obsidian, StyleColours(asOffice2007Obsidian)},
        {6, asOffice2007Silver, StyleColours(asOffice2007Silver)},
        // The themes keep the style before them (here Office 2007 Silver).
        {7, asOffice2007Silver, zune},
        {8, asOffice2007Silver, royale},
        {9, asOffice2007Silver, ellas},
        // An unknown code changes nothing.
        {10, asOffice2007Silver, ellas},
        {255, asOffice2007Silver, ellas},
    };
    // The cases run in order on one form, which matters: codes 7 to 9 keep the style left by code
    // 6, and codes 10 and 255 keep code 9's colours.
    for (const auto& c : cases) {
        IniValues ini;
        ini.Estilo = c.code;
        WriteIni(ini);
        f.ApplySettings();
        EXPECT_EQ(f.ZefraWindow->Style(), c.style) << "Estilo " << c.code;
        EXPECT_EQ(f.ZefraWindow->Colors(), c.colours) << "Estilo " << c.code;
    }
}

TEST_F(FormLife, ApplyingTheSettingsSetsSourceIntervalWidthIconAndTimes) {
    TfrmDlgOpcs& f = MakeForm();
    const struct {
        const char* key;
        TFuente fuente;
    } sources[] = {{"Biblia", TFuente::Biblia},
                   {"AT", TFuente::AT},
                   {"NT", TFuente::NT},
                   {"Promesas", TFuente::Promesas},
                   {"Temas", TFuente::Temas},
                   {"Contextos", TFuente::Contextos},
                   {"Jovenes", TFuente::Jovenes},
                   {"Matrimonios", TFuente::Matrimonios},
                   {"Historias", TFuente::Historias},
                   {"Favoritos", TFuente::Favoritos}};
    // Each known key in FuenteVersos selects its own source button on the options page.
    for (const auto& s : sources) {
        IniValues ini;
        ini.FuenteVersos = s.key;
        WriteIni(ini);
        f.ApplySettings();
        EXPECT_TRUE(f.pagDesplegado->Button(s.fuente)->isChecked()) << s.key;
    }

    IniValues ini;
    // A name that is no key is taken as a book. It is written in a single-byte encoding, and the
    // button caption has to show the accented character decoded.
    ini.FuenteVersos = "G\xE9nesis";
    ini.Segundos = 60;
    ini.Amplitud = 30;
    ini.Icono = 4;
    ini.AutoHide = 0;
    ini.Desplegado = 25;
    WriteIni(ini);
    f.ApplySettings();
    EXPECT_TRUE(f.pagDesplegado->rbtFteLibro->isChecked());
    EXPECT_EQ(f.pagDesplegado->rbtFteLibro->text(), QStringLiteral("G\u00e9nesis"));
    // The interval is stored in seconds and turned into milliseconds: 60 gives 60000. Desplegado
    // 25 likewise gives a display time of 25000 ms.
    EXPECT_EQ(f.tmrZefra->interval(), 60000);
    EXPECT_TRUE(f.tmrZefra->isActive());
    EXPECT_EQ(f.LineWidth(), 30);
    EXPECT_EQ(f.ZefraWindow->AlertMessages().Item(0)->ImageIndex(), 4);
    EXPECT_FALSE(f.ZefraWindow->AutoHide());
    EXPECT_EQ(f.ZefraWindow->DisplayTime(), 25000);
}

// The display timer ------------------------------------------------------------

TEST_F(FormLife, BlockingStopsTheTimerAndResumingWaitsAFullInterval) {
    TfrmDlgOpcs& f = MakeForm();
    QAction* block = f.pmuTrayIcon->opcBloqueado;
    // The block command is checkable: the first trigger stops the timer and flips the caption and
    // tooltip to the resume command.
    block->trigger();
    EXPECT_FALSE(f.tmrZefra->isActive());
    EXPECT_TRUE(block->isChecked());
    EXPECT_EQ(block->text(), QStringLiteral("&Reiniciar desplegado"));
    EXPECT_EQ(block->toolTip(), QStringLiteral("Inicia nuevamente el desplegado de Zefras"));
    EXPECT_EQ(f.DisplayState().Mode(), TDisplayMode::Blocked);

    block->trigger();
    EXPECT_TRUE(f.tmrZefra->isActive());
    // Resuming restarts the timer from a full 900-second interval, not from what was left; the
    // 1000 ms margin leaves room for time passing in the test.
    EXPECT_GT(f.tmrZefra->remainingTime(), 900 * 1000 - 1000);
    EXPECT_FALSE(block->isChecked());
    EXPECT_EQ(block->text(), QStringLiteral("&Bloquear desplegado"));
    EXPECT_EQ(block->toolTip(), QStringLiteral("Bloquea el desplegado de Zefras"));

    // The blocked state is not kept: the next start displays again.
    block->trigger();
    // The form is destroyed while blocked and a new one is made, showing that the blocked state is
    // not saved with the settings.
    form.reset();
    TfrmDlgOpcs& again = MakeForm();
    EXPECT_TRUE(again.tmrZefra->isActive());
    EXPECT_FALSE(again.pmuTrayIcon->opcBloqueado->isChecked());
}

TEST_F(FormLife, TheOptionsWindowStopsTheTimerAndOpensTheFavourites) {
    TfrmDlgOpcs& f = MakeForm();
    // Opening the options stops the timer for as long as the window is shown.
    f.pmuTrayIcon->opcOpciones->trigger();
    ASSERT_TRUE(f.isVisible());
    EXPECT_FALSE(f.tmrZefra->isActive());
    EXPECT_EQ(f.DisplayState().Mode(), TDisplayMode::OptionsOpen);
    // The database moves to the program directory and opens the favourites table for the options
    // pages, so a field such as VersoID can be found.
    EXPECT_EQ(f.xmlDB.DataBase(), exe.dir());
    EXPECT_EQ(f.xmlDB.Sql(), "select * from Favoritos");
    EXPECT_TRUE(f.xmlDB.Active());
    EXPECT_NE(f.xmlDB.FindField("VersoID"), nullptr);

    // Accepting closes the table, returns the database to the shipped directory and restarts a
    // full interval; questions stays empty because nothing was blocked.
    f.btnAceptar->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(f.tmrZefra->isActive());
    EXPECT_GT(f.tmrZefra->remainingTime(), 900 * 1000 - 1000) << "a full interval after closing";
    EXPECT_FALSE(f.xmlDB.Active());
    EXPECT_EQ(f.xmlDB.DataBase(), ShippedDir());
    EXPECT_TRUE(questions.isEmpty());
}

TEST_F(FormLife, UnblockingWhileTheOptionsAreOpenWaitsForTheWindowToHide) {
    TfrmDlgOpcs& f = MakeForm();
    // Blocked, then options opened, then unblocked: the caption goes back to the block command,
    // but the timer stays off while the window is shown.
    f.pmuTrayIcon->opcBloqueado->trigger();
    f.pmuTrayIcon->opcOpciones->trigger();
    f.pmuTrayIcon->opcBloqueado->trigger();
    EXPECT_FALSE(f.tmrZefra->isActive());
    EXPECT_EQ(f.pmuTrayIcon->opcBloqueado->text(), QStringLiteral("&Bloquear desplegado"));
    // Toggling twice more with the window still open never starts the timer; it ends unblocked.
    f.pmuTrayIcon->opcBloqueado->trigger();
    EXPECT_FALSE(f.tmrZefra->isActive());
    f.pmuTrayIcon->opcBloqueado->trigger();
    EXPECT_FALSE(f.tmrZefra->isActive());

    // Only hiding the window starts the timer, and since the final state is unblocked, no question
    // is asked.
    f.btnAceptar->click();
    EXPECT_TRUE(questions.isEmpty()) << "not blocked: nothing to ask";
    EXPECT_TRUE(f.tmrZefra->isActive());
}

TEST_F(FormLife, HidingTheOptionsWhileBlockedAsksWhetherToResume) {
    // The same sequence runs for each answer; questions is cleared and MakeForm builds a new form
    // on each pass.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        questions.clear();
        answer = yes;
        TfrmDlgOpcs& f = MakeForm();
        f.pmuTrayIcon->opcBloqueado->trigger();
        f.pmuTrayIcon->opcOpciones->trigger();
        f.btnAceptar->click();
        // The question is recorded as title and text joined by "|"; answering yes resumes the
        // timer and unchecks the block command, while no leaves it blocked.
        ASSERT_EQ(questions.size(), 1);
        EXPECT_EQ(questions[0], QStringLiteral("Confirme...|El desplegado de Zefras esta bloqueado. \r"
                                               "\u00bf Desea activarlo ?  "));
        EXPECT_EQ(f.tmrZefra->isActive(), yes);
        EXPECT_EQ(f.pmuTrayIcon->opcBloqueado->isChecked(), !yes);
        EXPECT_EQ(f.pmuTrayIcon->opcBloqueado->text(),
                  yes ? QStringLiteral("&Bloquear desplegado") : QStringLiteral("&Reiniciar desplegado"));
        EXPECT_EQ(f.xmlDB.DataBase(), ShippedDir());
    }
}

TEST_F(FormLife, MinimisingHidesIntoTheTrayWithoutSaving) {
    TfrmDlgOpcs& f = MakeForm();
    // Ini() reads the settings file as raw text, so comparing it before and after proves nothing
    // was written.
    const std::string before = Ini();
    f.pmuTrayIcon->opcOpciones->trigger();
    f.pagDesplegado->rbtFteTemas->setChecked(true);
    // Minimising the options window hides it into the tray and resumes displaying without writing
    // the settings, which is the same route as closing without accepting.
    f.showMinimized();
    ProcessEvents();
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(f.tmrZefra->isActive());
    EXPECT_EQ(f.DisplayState().Mode(), TDisplayMode::Displaying);
    EXPECT_EQ(Ini(), before);
    // The source left without "Aceptar" is already the display's.
    f.tmrZefraTimer();
    EXPECT_EQ(f.Tick().LastDraw().Fuente, TFuente::Temas);

    // The tray brings the window back, in front and filled from the settings.
    f.pmuTrayIcon->opcOpciones->trigger();
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(f.isMinimized());
    EXPECT_TRUE(f.pagDesplegado->rbtFteLibro->isChecked());
}

TEST_F(FormLife, AnIntervalOfZeroNeverStartsTheTimer) {
    IniValues ini;
    // A stored interval of 0 seconds leaves the timer stopped at start.
    ini.Segundos = 0;
    WriteIni(ini);
    TfrmDlgOpcs& f = MakeForm();
    EXPECT_FALSE(f.tmrZefra->isActive());
    // Neither unblocking nor accepting the options starts a timer whose interval is 0.
    f.pmuTrayIcon->opcBloqueado->trigger();
    f.pmuTrayIcon->opcBloqueado->trigger();
    EXPECT_FALSE(f.tmrZefra->isActive());
    f.pmuTrayIcon->opcOpciones->trigger();
    f.btnAceptar->click();
    EXPECT_FALSE(f.tmrZefra->isActive());
}

TEST_F(FormLife, ExitSavesThePopupPositionAndStopsForGood) {
    TfrmDlgOpcs& f = MakeForm();
    // One tick shows the popup so that its position can be moved before exit.
    f.tmrZefraTimer();
    ASSERT_TRUE(f.ZefraWindow->Popup() && f.ZefraWindow->Popup()->isVisible());
    f.ZefraWindow->SetPopupLeft(321);
    f.ZefraWindow->SetPopupTop(222);

    // "&Terminar" ends the program's event loop.
    QTimer::singleShot(0, f.pmuTrayIcon->opcExit, &QAction::trigger);
    // A 5-second guard quits with 1, so a missed exit fails the exec() check instead of hanging
    // the run.
    QTimer::singleShot(5000, [] { QCoreApplication::exit(1); }); // rather than hang
    EXPECT_EQ(QCoreApplication::exec(), 0);
    // Exit writes the popup's last position to the store under the same key that position 0 reads.
    EXPECT_EQ(store->readInt(kStoreKey, QStringLiteral("X")), 321);
    EXPECT_EQ(store->readInt(kStoreKey, QStringLiteral("Y")), 222);
    EXPECT_EQ(f.DisplayState().Mode(), TDisplayMode::Terminated);
    EXPECT_FALSE(f.tmrZefra->isActive());
    // Once terminated, block toggles cannot restart the timer, and the window accepts close().
    f.pmuTrayIcon->opcBloqueado->trigger();
    f.pmuTrayIcon->opcBloqueado->trigger();
    EXPECT_FALSE(f.tmrZefra->isActive());
    EXPECT_TRUE(f.close()) << "a terminating program's window closes";
}

} // namespace
} // namespace mz::test
