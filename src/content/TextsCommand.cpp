/*
 * Turns the arguments of one `turf texts` call into settings, checks them, then runs either an
 * export or an import against a freshly loaded TextCatalog. Control goes through three stages that
 * must keep their order: parsing, checks across the arguments, then file work, so a bad command
 * line ends before the content folder is read. Both verbs share the loaded catalog and one
 * PosixFileSystem, through which the export writes its file and the import is given its access to
 * the content. Export messages go to standard error, which leaves standard output free for the
 * exported text itself.
 */
#include "content/TextsCommand.h"

#include "content/TextCatalog.h"
#include "game/PosixFileSystem.h"

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace turf {

namespace {

// One string for both uses: asked-for help prints it to standard output, and a bad argument prints
// it to standard error below the problem.
constexpr const char* USAGE =
    "usage: turf texts export --language LANG [--format po|csv] [--out FILE] [--content DIR]\n"
    "       turf texts import FILE [--content DIR]\n"
    "  export  writes every text of the game (interface, tutorial, characters, mission types, every\n"
    "          scene and choice) with its key, the English source, where it is used and its LANG\n"
    "          text, as a gettext PO file (the default) or a CSV sheet, to FILE or standard output.\n"
    "  import  reads such a file back into the content's files. It checks everything first (keys,\n"
    "          English changed since the export, empty texts, rich-text tags and placeholders,\n"
    "          UTF-8) and changes nothing when anything is wrong; only changed texts are rewritten.\n"
    "  LANG is one of EN, IT, FR, DE, SP, PT. DIR is the authored content folder (./content).\n";

// Gives back the exit code for bad arguments, so a caller can report and leave in one step with
// `return Usage(...)`.
int Usage(const std::string& problem) {
    std::fprintf(stderr, "texts: %s\n%s", problem.c_str(), USAGE);
    return 2;
}

// The value after an option, which must not look like an option itself.
std::optional<std::string> OptionValue(const std::vector<std::string>& args, std::size_t& i,
                                       std::string& error) {
    // The bound is tested first, because args[i + 1] does not exist after the last argument. A
    // leading '-' counts as a forgotten value: in `--out --format csv`, --out is reported instead
    // of taking "--format" as its file name.
    if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1][0] == '-') {
        error = args[i] + " needs a value";
        return std::nullopt;
    }
    // Moves the caller's index onto the value, so the loop's own ++i then steps past it and the
    // value is not parsed as an argument.
    return args[++i];
}

} // namespace

int RunTextsCommand(int argc, char** argv) {
    // The verb is expected at argv[0], so the caller passes the arguments that follow `turf
    // texts`, without the program's name.
    const std::vector<std::string> args(argv, argv + argc);
    if (args.empty()) {
        return Usage("say export or import");
    }
    if (args[0] == "-h" || args[0] == "--help") {
        std::fputs(USAGE, stdout);
        return 0;
    }
    const std::string verb = args[0];
    if (verb != "export" && verb != "import") {
        return Usage("unknown command \"" + verb + "\"");
    }
    // These defaults stand when an option is absent. An empty `out` means standard output, and an
    // empty `language` or `input` means it was not given, which the checks after the loop rely on.
    std::string language, format = "po", out, content = "content", input;
    // Options may come in any order, and a repeated one overwrites the earlier value. The verb is
    // part of the conditions, so `import --format csv` ends as an unexpected argument.
    for (std::size_t i = 1; i < args.size(); ++i) {
        std::string error;
        // Refers to the element and not to the index, so it still names the option after
        // OptionValue has moved `i`.
        const std::string& arg = args[i];
        std::optional<std::string> value;
        if (arg == "-h" || arg == "--help") {
            std::fputs(USAGE, stdout);
            return 0;
        } else if (arg == "--content") {
            value = OptionValue(args, i, error);
            // A missing value leaves an empty string here only until the shared check at the end
            // of the loop body returns the usage error.
            content = value.value_or("");
        } else if (verb == "export" && arg == "--language") {
            value = OptionValue(args, i, error);
            language = value.value_or("");
        } else if (verb == "export" && arg == "--format") {
            value = OptionValue(args, i, error);
            format = value.value_or("");
        } else if (verb == "export" && arg == "--out") {
            value = OptionValue(args, i, error);
            // Since a value may not start with '-', `--out -` is refused; standard output is
            // chosen by leaving --out away.
            out = value.value_or("");
        } else if (verb == "import" && !arg.empty() && arg[0] != '-' && input.empty()) {
            // Only the first plain argument is taken as the file; a second finds `input` filled
            // and is refused. The `continue` is needed because no option value was read, and the
            // check below would take the empty `value` for an error.
            input = arg;
            continue;
        } else {
            return Usage("unexpected argument \"" + arg + "\"");
        }
        if (!value) {
            return Usage(error);
        }
    }

    // Every argument is checked before any file is read.
    const Language chosen = LanguageFromCode(language);
    // Only an export looks at the language; an import leaves `chosen` unused.
    if (verb == "export" && chosen == Language::None) {
        return Usage(language.empty() ? "--language is needed" : "no language \"" + language + "\"");
    }
    if (verb == "export" && format != "po" && format != "csv") {
        return Usage("--format is po or csv, not \"" + format + "\"");
    }
    if (verb == "import" && input.empty()) {
        return Usage("import needs the file to read");
    }

    std::string error;
    // Both verbs need the catalog, so broken content stops an import before its file is opened.
    std::optional<TextCatalog> catalog = TextCatalog::Load(content, error);
    if (!catalog) {
        std::fprintf(stderr, "texts: %s\n", error.c_str());
        return 1;
    }
    PosixFileSystem files;
    if (verb == "export") {
        // The format is known to be "po" or "csv" by now, so anything but "po" can only mean Csv.
        const std::string text =
            catalog->Export(chosen, format == "po" ? TextCatalog::Format::Po : TextCatalog::Format::Csv);
        if (out.empty()) {
            // Written by length, so the text is neither read as a format string nor cut at a zero
            // byte.
            std::fwrite(text.data(), 1, text.size(), stdout);
            return 0;
        }
        if (FileResult written = files.WriteAtomic(out, text); !written) {
            std::fprintf(stderr, "texts: %s\n", written.error.c_str());
            return 1;
        }
        // Counts all the entries of the catalog, whether or not they have a text in the chosen
        // language.
        std::fprintf(stderr, "texts: %zu texts written to %s\n", catalog->Entries().size(), out.c_str());
        return 0;
    }

    // Binary mode hands the bytes to the import as they are, with no line-end conversion on
    // platforms that do one.
    std::ifstream in(input, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "texts: %s: cannot be read\n", input.c_str());
        return 1;
    }
    std::stringstream text;
    // Reads the whole file at once, as Import takes the full text. An empty file inserts nothing
    // and gives Import an empty string.
    text << in.rdbuf();
    const TextCatalog::ImportReport report = catalog->Import(text.str(), files);
    // A refused import lists all the problems reported, so a translator can correct them in one
    // pass.
    if (!report.ok) {
        std::fprintf(stderr, "texts: %s: refused, nothing was changed:\n", input.c_str());
        for (const std::string& problem : report.problems) {
            std::fprintf(stderr, "  %s\n", problem.c_str());
        }
        return 1;
    }
    std::fprintf(stdout, "texts: %s: %zu texts read, %zu changed in %zu files\n", input.c_str(), report.texts,
                 report.changed, report.filesChanged.size());
    for (const std::string& file : report.filesChanged) {
        std::fprintf(stdout, "  %s\n", file.c_str());
    }
    return 0;
}

} // namespace turf
