/*
 * Turns an installed Bible module into a verse table file from the command line. runImport parses
 * the arguments, prints usage on request and hands the options to Import::run. run loads an
 * optional numbering plan and builds the layout from the KJV versification. It then reads the
 * module book by book, checks and normalises each verse, renumbers and formats the verses, and
 * writes the output. Each failing step reports through fail, which also removes any progress line;
 * the result is 0 on success, 1 for a failed step and 2 for bad arguments.
 */
#include "tools/bibleimport/Importer.h"

#include "fsys/AtomicFile.h"
#include "tools/bibleimport/ChapterCapitals.h"
#include "tools/bibleimport/Layout.h"
#include "tools/bibleimport/Numbering.h"
#include "tools/bibleimport/Renumber.h"
#include "tools/bibleimport/SwordLibrary.h"
#include "tools/bibleimport/VerseTable.h"

#include <cstring>
#include <filesystem>
#include <optional>
#include <ostream>

#ifndef MZ_BIBLEIMPORT_NUMBERING_DIR
// Directory searched for MODULE.numbering when -n is not given; "." resolves against the current
// directory.
#define MZ_BIBLEIMPORT_NUMBERING_DIR "."
#endif

namespace mz::bibleimport {

namespace {

// Help text that -h prints on the output stream, listing the defaults that Options holds.
constexpr const char* kUsage =
    "Uso: bibleimport [-m MÓDULO] [-o ARCHIVO] [-n NUMERACIÓN]\n"
    "Lee un módulo de Biblia de SWORD instalado y escribe la tabla de versículos.\n"
    "  -m, --module MÓDULO       módulo de SWORD (por omisión spaRV1909eb)\n"
    "  -o, --output ARCHIVO      tabla que se escribe (por omisión RV1960n.xml)\n"
    "  -n, --numbering ARCHIVO   archivo de numeración (por omisión el del módulo,\n"
    "                            MÓDULO.numbering junto al importador, si existe)\n"
    "  -h, --help                muestra esta ayuda\n";

// Values used when an option is absent; an empty numbering means looking for the module's default
// plan file.
struct Options {
    std::string module = "spaRV1909eb";
    std::string output = "RV1960n.xml";
    std::string numbering;
    bool help = false;
};

// Returns the usage error, empty when the arguments are fine.
std::string parseArgs(const std::vector<std::string>& args, Options& o) {
    // Only long options accept the name=value form; short options, and long ones without '=', take
    // the next argument. For example, {"-m", "X", "--output=t.xml"} sets module X and output
    // t.xml.
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::string value;
        bool hasValue = false;
        if (arg.starts_with("--")) {
            if (const size_t eq = arg.find('='); eq != std::string::npos) {
                value = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
                hasValue = true;
            }
        }
        std::string* target = nullptr;
        // Help is recorded and parsing goes on, so a later bad argument still gives a usage error.
        if (arg == "-h" || arg == "--help") {
            o.help = true;
            continue;
        }
        if (arg == "-m" || arg == "--module")
            target = &o.module;
        else if (arg == "-o" || arg == "--output")
            target = &o.output;
        else if (arg == "-n" || arg == "--numbering")
            target = &o.numbering;
        else if (arg.starts_with("-"))
            return "opción desconocida «" + arg + "» (bibleimport --help muestra las opciones)";
        else
            return "argumento de más «" + arg + "» (bibleimport --help muestra las opciones)";
        // A last option with no following argument is an error; when a value is taken, the loop
        // skips over it.
        if (!hasValue) {
            if (i + 1 >= args.size())
                return "falta el valor de " + arg;
            value = args[++i];
        }
        // An empty value, as in "--module=" or an empty next argument, is rejected; a repeated
        // option overwrites the earlier value.
        if (value.empty())
            return "falta el valor de " + arg;
        *target = value;
    }
    return {};
}

// Joins the items with ", ", and an empty list gives the placeholder word instead of an empty
// string.
std::string joined(const std::vector<std::string>& items) {
    std::string s;
    for (const auto& i : items)
        s += (s.empty() ? "" : ", ") + i;
    return s.empty() ? "ninguno" : s;
}

// Holds the options and streams for one run; shown_ tracks whether a progress line is on screen.
class Import {
public:
    Import(Options options, std::ostream& out, std::ostream& err, bool terminal)
        : o_(std::move(options)), out_(out), err_(err), terminal_(terminal) {}

    // The steps run in a fixed order and stop at the first failure; planName keeps the placeholder
    // when no plan file is used.
    int run() {
        SwordLibrary library;
        std::string error;
        NumberingPlan plan;
        std::string planName = "ninguna";
        if (!loadPlan(plan, planName))
            return 1;

        // The layout comes from the KJV versification whatever the module; error holds the reason
        // when it cannot be built.
        std::optional<Layout> layout = standardLayout(library.versification("KJV"), error);
        if (!layout)
            return fail(error);

        SourceBible source;
        std::vector<std::string> skipped;
        std::string kind;
        const auto status = library.read(
            o_.module, *layout, source, skipped, kind, [&](const std::string& book, int index, int count) {
                // Shows the layout's book name when the id is known and the raw id otherwise, with
                // the book's position out of the total.
                const int known = layout->findOsis(book);
                show("Leyendo " + o_.module + ": " + (known < 0 ? book : layout->books()[known].name) + " (" +
                     std::to_string(index) + "/" + std::to_string(count) + ")");
            });
        // A missing module lists the installed Bibles, and a module that is not a Bible reports
        // the kind that read gave back.
        if (status == SwordLibrary::Status::NotInstalled)
            return fail("el módulo «" + o_.module +
                        "» no está instalado (Biblias instaladas: " + joined(library.bibles()) + ")");
        if (status == SwordLibrary::Status::NotABible)
            return fail("el módulo «" + o_.module + "» no es una Biblia (es del tipo «" + kind + "»)");

        show("Limpiando el texto");
        // clean reports its own error, so only the exit code is returned here.
        if (!clean(*layout, plan, source))
            return 1;

        show("Numerando");
        RenumberResult numbered = renumber(*layout, plan, source);
        // planError decides whether the message is attributed to the plan file or to the module.
        if (!numbered.error.empty())
            return fail(numbered.planError ? planName + ": " + numbered.error
                                           : "el módulo «" + o_.module + "» " + numbered.error);

        show("Escribiendo " + o_.output);
        std::optional<std::string> table = formatVerseTable(*layout, numbered.verses, error);
        if (!table)
            return fail("el módulo «" + o_.module + "» tiene en " + error);
        if (!write(*table))
            return 1;
        // The progress line is removed before the summary on the output stream, and any books
        // skipped while reading are listed after it.
        clearLine();
        out_ << o_.output << ": " << numbered.verses.size() << " versículos de " << o_.module
             << " (numeración: " << planName << ")";
        if (!skipped.empty())
            out_ << "; libros omitidos: " << joined(skipped);
        out_ << "\n";
        return 0;
    }

private:
    // Returns false only after reporting an error. An explicit -n file must be readable and valid.
    // Without -n the module's default file is optional; when it is absent, plan stays as
    // constructed and name is unchanged.
    bool loadPlan(NumberingPlan& plan, std::string& name) {
        std::filesystem::path path = o_.numbering;
        if (path.empty()) {
            path = std::filesystem::path(MZ_BIBLEIMPORT_NUMBERING_DIR) / (o_.module + ".numbering");
            if (!std::filesystem::exists(path))
                return true;
        }
        name = path.filename().string();
        std::string text;
        // ReadWholeFile returns a nonzero errno value on failure, shown through strerror.
        if (const int err = ReadWholeFile(DefaultFileLayer(), path.string(), text)) {
            fail("no se puede leer el archivo de numeración " + path.string() + ": " + std::strerror(err));
            return false;
        }
        // The plan is checked against the abbreviations of the table's books.
        std::vector<std::string> abbrs;
        for (const auto& b : tableBooks())
            abbrs.emplace_back(b.abbr);
        std::string error;
        auto parsed = parseNumbering(text, abbrs, error);
        if (!parsed) {
            fail(name + ": " + error);
            return false;
        }
        plan = std::move(*parsed);
        return true;
    }

    // When the plan drops capitals, every verse is indexed before any text changes, so the index
    // sees the whole unmodified source. Each non-empty verse is then normalised if needed and
    // checked, and the first problem aborts with that verse's id.
    bool clean(const Layout& layout, const NumberingPlan& plan, SourceBible& source) {
        NameIndex names;
        if (plan.dropCapitals)
            for (const auto& book : source.books)
                for (const auto& chapter : book.chapters)
                    for (const auto& verse : chapter)
                        names.add(verse);
        for (int b = 0; b < static_cast<int>(source.books.size()); ++b) {
            auto& chapters = source.books[b].chapters;
            for (int c = 1; c <= static_cast<int>(chapters.size()); ++c) {
                // Stays true until the first non-empty verse of each chapter; skipped empty verses
                // leave it set.
                bool opening = true;
                for (int v = 1; v <= static_cast<int>(chapters[c - 1].size()); ++v) {
                    std::string& text = chapters[c - 1][v - 1];
                    if (text.empty())
                        continue;
                    if (plan.dropCapitals)
                        text = normaliseOpening(text, opening, names);
                    opening = false;
                    if (const std::string problem = tableTextProblem(text); !problem.empty()) {
                        // The id uses the 0-based book index with 1-based chapter and verse
                        // numbers.
                        fail("el módulo «" + o_.module + "» tiene en " + layout.verseId({b, c, v}) + " " +
                             problem);
                        return false;
                    }
                }
            }
        }
        return true;
    }

    bool write(const std::string& table) {
        // A nonzero result is an errno value.
        if (const int err = ReplaceWholeFile(DefaultFileLayer(), o_.output, table)) {
            fail("no se puede escribir " + o_.output + ": " + std::strerror(err));
            return false;
        }
        return true;
    }

    // Writes nothing unless the run is on a terminal; shown_ tells clearLine that a line needs
    // clearing.
    void show(const std::string& what) {
        if (!terminal_)
            return;
        err_ << "\r\x1b[K" << what << std::flush;
        shown_ = true;
    }

    void clearLine() {
        if (shown_)
            err_ << "\r\x1b[K" << std::flush;
        shown_ = false;
    }

    // Always returns 1, so a caller can return fail(...) directly.
    int fail(const std::string& message) {
        clearLine();
        err_ << "bibleimport: " << message << "\n";
        return 1;
    }

    Options o_;
    std::ostream& out_;
    std::ostream& err_;
    bool terminal_;
    bool shown_ = false;
};

} // namespace

int runImport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool terminal) {
    Options options;
    // A usage error returns 2 before help is considered, so -h together with a bad argument still
    // fails.
    if (const std::string usage = parseArgs(args, options); !usage.empty()) {
        err << "bibleimport: " << usage << "\n";
        return 2;
    }
    if (options.help) {
        out << kUsage;
        return 0;
    }
    // The temporary Import's result is the exit code.
    return Import(std::move(options), out, err, terminal).run();
}

} // namespace mz::bibleimport
