/*
 * Turns an argument list into one run of titlec and an exit status. The command line is checked in
 * full before any folder is touched; then `new` writes a skeleton, while the other commands load
 * the title, stop if it has errors, and build their result as a string in memory before writing
 * it. Loading and writing add their problems to the same Diagnostics object, so it is printed
 * once, after the last step that can add to it.
 */
#include "Command.h"

#include "AtomicFile.h"
#include "Diagnostics.h"
#include "Editions.h"
#include "SkeletonTitle.h"
#include "TableSource.h"
#include "TitleFolder.h"
#include "Windows1252.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <new>

namespace titlec {

namespace {

const char UsageText[] =
    "usage: titlec check DIR          check a title folder and summarise its entries\n"
    "       titlec build DIR -o FILE  check it and write the content table's C++ source\n"
    "       titlec new DIR            write a skeleton title into a new or empty folder\n"
    "       titlec epub DIR -o FILE   check it and write it as an EPUB 3 book\n"
    "       titlec html DIR -o FILE   check it and write it as one self-contained web page\n"
    "       titlec name DIR [-o FILE] check it and write its window title in UTF-8, the name\n"
    "                                 of its desktop entry and of its program's version\n"
    "       titlec package DIR [-o FILE]  check it and write what its Debian package says of\n"
    "                                 it: Publisher, PublisherMail, Homepage, Version\n"
    "       titlec --help | --version\n";

const char HelpText[] =
    "\n"
    "A title folder holds title.txt and the ten articles 01.txt to 10.txt: UTF-8 text files\n"
    "of at most 1 MiB each. Every problem is reported as FILE:LINE:COLUMN: error: ...\n"
    "FILE may be a character device or a FIFO (-o /dev/stdout); a regular FILE is replaced\n"
    "only once the whole table is written. -o - writes to standard output (-o ./- to a file\n"
    "named -).\n"
    "Exit status: 0 done, 1 the title has errors or a file could not be read or written,\n"
    "2 the command line is wrong.\n";

std::string Count(size_t n, const char* one, const char* many)
{
    // Exactly 1 takes the singular, so 0 gives "0 errors".
    return std::to_string(n) + ' ' + (n == 1 ? one : many);
}

// Every problem, and when there are errors a closing count of them all.
void Report(const Diagnostics& diagnostics, std::ostream& err)
{
    for (const Diagnostic& d : diagnostics.All())
        err << Diagnostics::Format(d) << '\n';
    if (diagnostics.HasErrors())
        err << "titlec: " << Count(diagnostics.ErrorCount(), "error", "errors") << ", "
            << Count(diagnostics.WarningCount(), "warning", "warnings") << '\n';
}

// Pads the first three values to at least 10, 16 and 30 characters, so text starts after 10 + 1 +
// 16 + 1 + 30 = 58 characters while each value fits. A longer value is kept and pushes the rest to
// the right.
std::string Row(const std::string& file, const std::string& entry, const std::string& detail,
                const std::string& text)
{
    // snprintf cuts the three columns at 159 characters instead of overrunning the buffer. text is
    // appended to the string afterwards, so its length is not limited by this.
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, "%-10s %-16s %-30s", file.c_str(), entry.c_str(),
                  detail.c_str());
    std::string row = buffer;
    if (!text.empty())
        row += text;
    // Removes the padding of a row that has no text. Spaces at the end of text go too, except
    // where the caller has put the text in quotes.
    while (!row.empty() && row.back() == ' ')
        row.pop_back();
    return row + '\n';
}

std::string Bytes(size_t n) { return Count(n, "byte", "bytes"); }

// Must be called only for a title without errors, since the last line says "no errors" without
// looking. Sizes count the bytes as the title holds them, in Windows-1252, while the text shown is
// converted to UTF-8: an accented letter counts as 1 byte but prints as 2.
void Summarise(const Title& title, const std::string& folder, const Diagnostics& diagnostics,
               std::ostream& out)
{
    for (int n = 1; n <= ArticleCount; ++n) {
        const Article& article = title.articles[n - 1];
        const std::string file = TitleFolder::ArticleFileName(n);
        out << Row(file, "ArticleTitle " + std::to_string(n),
                   Bytes(article.title.size()) + ", 1 line", Cp1252ToUtf8(article.title));
        out << Row(file, "ArticleText " + std::to_string(n),
                   Bytes(article.text.size()) + ", " + Count(article.lineCount, "line", "lines") +
                       ", width " + std::to_string(article.width),
                   "");
    }
    const TitleInfo& info = title.info;
    const auto quoted = [](const std::string& s) { return "\"" + Cp1252ToUtf8(s) + "\""; };
    out << Row("title.txt", "SponsorCaption", Bytes(info.sponsorCaption.size()) + ", 1 line",
               quoted(info.sponsorCaption));
    out << Row("title.txt", "SponsorURL", Bytes(info.sponsorUrl.size()) + ", 1 line",
               quoted(info.sponsorUrl));
    out << Row("title.txt", "WindowTitle", Bytes(info.windowTitle.size()) + ", 1 line",
               quoted(info.windowTitle));
    const int warnings = diagnostics.WarningCount();
    out << folder << ": " << EntryCount << " entries, no errors, " << warnings
        << (warnings == 1 ? " warning\n" : " warnings\n");
}

// The FILE of "-o -", standard output; a file of that name is "-o ./-".
const std::string StandardOutput = "-";

// Returns the exit code so that a caller can report and leave in one statement. It prints the
// usage text as well, so it suits a wrong command line, not a problem in a title or a file.
int Fail(const std::string& message, std::ostream& err)
{
    err << "titlec: " << message << '\n' << UsageText;
    return Command::Usage;
}

} // namespace

std::string Command::Version() { return std::string("titlec ") + TITLEC_VERSION; }

int Command::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    // bad_alloc derives from std::exception, so its handler has to stand first to be reached. Each
    // handler falls through to the shared return of Failed. Problems collected but not yet
    // reported are lost with RunCommand's locals.
    try {
        return RunCommand(args, out, err);
    } catch (const std::bad_alloc&) {
        err << "titlec: error: out of memory\n";
    } catch (const std::exception& e) {
        err << "titlec: error: " << e.what() << '\n';
    } catch (...) {
        err << "titlec: error: an unexpected failure\n";
    }
    return Failed;
}

// The order of the checks decides which message is given: options are read before the command's
// name is checked, so an unknown command followed by -o is reported as an unknown option.
int Command::RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    // --help and -h count anywhere, even where a FILE is expected, and win over any mistake in the
    // line. The bare word help counts only in first place, so a folder may have that name.
    const bool help = std::any_of(args.begin(), args.end(),
                                  [](const std::string& arg) { return arg == "--help" || arg == "-h"; });
    if (help || (!args.empty() && args[0] == "help")) {
        out << UsageText << HelpText;
        return Ok;
    }
    if (!args.empty() && args[0] == "--version") {
        out << Version() << '\n';
        return Ok;
    }
    if (args.empty())
        return Fail("no command given", err);
    const std::string& command = args[0];
    std::vector<std::string> operands;
    std::string output;
    // Kept apart from output so that `-o ""` can be told from no -o at all; the two get different
    // messages.
    bool outputGiven = false;
    for (size_t i = 1; i < args.size(); ++i) {
        // For check and new this test fails, and -o falls to the next branch as an unknown option.
        if (args[i] == "-o" && (command == "build" || command == "name" || command == "package" ||
                                Editions::Has(command))) {
            if (i + 1 >= args.size() || outputGiven)
                return Fail("-o needs one FILE", err);
            // The next argument is taken whatever it looks like, so FILE may be "-" or start with
            // a dash. The increment keeps it from being read again as an operand.
            output = args[++i];
            outputGiven = true;
        } else if (args[i].size() > 1 && args[i][0] == '-') {
            return Fail("unknown option '" + args[i] + "'", err);
        } else {
            // A lone "-" lands here, as options need more than one character. So does an empty
            // argument, which is refused below.
            operands.push_back(args[i]);
        }
    }
    if (command != "check" && command != "build" && command != "new" && command != "name" &&
        command != "package" && !Editions::Has(command))
        return Fail("unknown command '" + command + "'", err);
    if (operands.size() != 1)
        return Fail(command + " takes one title folder", err);
    if (operands[0].empty())
        return Fail(command + ": the folder name is empty", err);
    if (outputGiven && output.empty())
        return Fail(command + ": the file name after -o is empty", err);
    if ((command == "build" || Editions::Has(command)) && !outputGiven)
        return Fail(command + " needs -o FILE", err);
    const std::string& folder = operands[0];

    Diagnostics diagnostics;
    // Handled before Load, because the folder has no title to load yet.
    if (command == "new") {
        const bool written = SkeletonTitle::Write(folder, diagnostics);
        Report(diagnostics, err);
        if (!written)
            return Failed;
        out << "wrote a new title to " << folder << "; edit it, then run: titlec check " << folder
            << '\n';
        return Ok;
    }

    const Title title = TitleFolder::Load(folder, diagnostics);
    // For check, or a title with errors, nothing more can be added, so the report is printed now.
    // Otherwise the warnings wait: writing may still add an error, and a report here as well would
    // print them twice.
    if (diagnostics.HasErrors() || command == "check") {
        Report(diagnostics, err);
        if (diagnostics.HasErrors())
            return Failed;
        Summarise(title, folder, diagnostics, out);
        return Ok;
    }
    const TitleInfo& info = title.info;
    if (Editions::Has(command)) {
        std::string edition, problem;
        // This problem belongs to no file or line, so it is printed directly, after the title's
        // own warnings, and not added to diagnostics.
        if (!Editions::Make(command, title, &edition, &problem)) {
            Report(diagnostics, err);
            err << "titlec: error: " << problem << '\n';
            return Failed;
        }
        WriteOutput(folder, output, edition, diagnostics);
        Report(diagnostics, err);
        return diagnostics.HasErrors() ? Failed : Ok;
    }
    // Only build, name and package get this far, so the last arm is build's.
    const std::string content =
        command == "name"      ? Cp1252ToUtf8(info.windowTitle) + '\n'
        : command == "package" ? "Publisher: " + Cp1252ToUtf8(info.publisher) + "\nPublisherMail: " +
                                     info.publisherMail + "\nHomepage: " + info.homepage +
                                     "\nVersion: " + info.version + '\n'
                               : TableSource::Generate(title.Entries(), folder);
    if (output == StandardOutput || !outputGiven) {
        Report(diagnostics, err);
        // Without the flush, a failure to write buffered text could come to light only after Ok
        // was returned.
        if (!(out << content << std::flush)) {
            err << "titlec: error: cannot write to standard output\n";
            return Failed;
        }
        return Ok;
    }
    WriteOutput(folder, output, content, diagnostics);
    Report(diagnostics, err);
    // The title had no errors after loading, so one found now comes from WriteOutput.
    return diagnostics.HasErrors() ? Failed : Ok;
}

void Command::WriteOutput(const std::string& folder, const std::string& output, const std::string& content,
                          Diagnostics& diagnostics)
{
    // Has to come before the write: AtomicFile replaces a regular file at output and follows a
    // symbolic link, so a link to an article would lose the article just as its own name would.
    if (const std::string own = TitleFolder::OwnFileAt(folder, output); !own.empty()) {
        diagnostics.Error(output, 1, 1,
                          "this is the title's own file " + own +
                              " (by this name or another); writing the table there would destroy it, "
                              "so nothing is written");
        return;
    }
    std::string reason;
    if (!AtomicFile::Write(output, content, &reason))
        diagnostics.Error(output, 1, 1, "cannot write the file: " + reason);
}

} // namespace titlec
