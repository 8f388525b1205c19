/*
 * Picks the command from the first positional argument and hands it the whole, unchanged argument
 * list, so that each command parses its own options. The parser here knows just help and version,
 * and its verdict counts only when no command name matched. What is left then is settled in order:
 * a parse error, the version, the usage text, and last an unknown command.
 */
#include "cli/clicommands.h"

#include "cli/colonycommand.h"
#include "cli/colourscommand.h"
#include "cli/commandarguments.h"
#include "cli/crosscommand.h"
#include "cli/helpcommand.h"
#include "cli/infercommand.h"
#include "cli/kinshipcommand.h"
#include "cli/matchcommand.h"
#include "cli/pedigreecommand.h"
#include "cli/plancommand.h"
#include "cli/testmatecommand.h"

#include "cli/argumenttext.h"
#include <QCommandLineParser>

namespace {
// Kept by hand: nothing ties it to the branches in Run, so a new command needs its lines here as
// well as a branch there. It is also what a run without a command prints.
const char* const kUsage =
    "Usage: tamrik-cli COMMAND [OPTIONS]\n"
    "Coat-colour genetics of gerbils, from the terminal.\n"
    "\n"
    "Commands:\n"
    "  cross PARENT1 PARENT2 [--lang de|en] [-o FILE]  the result listing of a cross\n"
    "  match GENOTYPE [--lang de|en]                   the colour of a genotype\n"
    "  colours [--lang de|en] [--ui de|en] [-o FILE]   the whole colour table\n"
    "  help [--width N] [FILE]                         the help text, word-wrapped\n"
    "  infer PARENT1 PARENT2 [YOUNG...] [--lang de|en] [--tsv] [-o FILE]\n"
    "                                                  what the parents carry, from their\n"
    "                                                  young's colours (\"Black=2\": two)\n"
    "  colony FILE [ID...] [--lang de|en] [--tsv] [-o FILE]\n"
    "                                                  what every animal of a register\n"
    "                                                  carries, from all that is recorded\n"
    "  plan FILE SIRE DAM [--lang de|en] [--tsv] [-o FILE]\n"
    "                                                  the colours and inbreeding of a young\n"
    "                                                  of two animals of a register\n"
    "  plan FILE --target COLOUR [--target COLOUR...] [--sires ID,ID...] [--dams ID,ID...]\n"
    "       [--litter K] [--top N] [--max-inbreeding F] [--lang de|en] [--tsv] [-o FILE]\n"
    "                                                  pairs ranked by the chance of a colour\n"
    "  testmate FILE ID [--mates ID,ID...] [--confidence P] [--lang de|en] [--tsv]\n"
    "           [-o FILE]                              how many young of each mate show\n"
    "                                                  an allele the animal may carry\n"
    "  pedigree FILE ID [--generations 3|4] [--columns NAME,NAME...] [--exact|--approx]\n"
    "       [--lang de|en] -o FILE.pdf|FILE.svg       the pedigree paper of an animal\n"
    "  plan FILE --diversity [--sires ID,ID...] [--dams ID,ID...] [--top N] [--lang de|en]\n"
    "       [--tsv] [-o FILE]                          pairs ranked by the diversity they keep\n"
    "  kinship FILE [--lang de|en] [--tsv] [-o FILE]   the living colony's mean kinship, gene\n"
    "                                                  diversity and founders\n"
    "  cross and infer take --chart FILE.svg|FILE.png: the chart of the colours\n"
    "\n"
    "A genotype is five or six locus tokens A C E G P [Sp], e.g. \"Aa CC EE Gg PP Spsp[+]\";\n"
    "\"-\" is an open allele. A PARENT may also be a colour name of the table.\n"
    "\n"
    "Options:\n"
    "  -h, --help     show this help and exit\n"
    "  -v, --version  show the version and exit\n";
} // namespace

int CCliCommands::Run(const QStringList& arguments) {
    QCommandLineParser parser;
    // Options count wherever they stand, so "foo --version" prints the version instead of
    // complaining about "foo".
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    // These descriptions are not what --help prints; kUsage is.
    const QCommandLineOption help({"h", "help"}, "help");
    const QCommandLineOption version({"v", "version"}, "version");
    parser.addOption(help);
    parser.addOption(version);
    // The result is kept, not acted on, because a good command line can fail here: in "cross A B
    // --lang de" the option --lang is unknown to this parser. It still collects the positional
    // arguments, so "cross" is found. An option with a value placed before the command breaks
    // this: "--lang de cross" makes "de" the first positional, and the run ends in the parse error
    // below.
    const bool parsed = parser.parse(arguments);
    // A command parses its own options.
    const QString command = parser.positionalArguments().value(0);
    // The comparison is exact, so "Cross" is no command. As the names are tried before the
    // options, "cross --help" goes to the cross command and not to kUsage. With no positional
    // argument the name is an empty string, which matches no branch.
    if (command == "cross") {
        return CCrossCommand().Run(arguments);
    }
    if (command == "match") {
        return CMatchCommand().Run(arguments);
    }
    if (command == "colours") {
        return CColoursCommand().Run(arguments);
    }
    if (command == "help") {
        return CHelpCommand().Run(arguments);
    }
    if (command == "infer") {
        return CInferCommand().Run(arguments);
    }
    if (command == "colony") {
        return CColonyCommand().Run(arguments);
    }
    if (command == "kinship") {
        return CKinshipCommand().Run(arguments);
    }
    if (command == "plan") {
        return CPlanCommand().Run(arguments);
    }
    if (command == "testmate") {
        return CTestMateCommand().Run(arguments);
    }
    if (command == "pedigree") {
        return CPedigreeCommand().Run(arguments);
    }
    // Reached only when no command took the arguments, so an option unknown here is a real error
    // now.
    if (!parsed) {
        return CCommandArguments::Fail(CCommandArguments::ParseError(parser));
    }
    // Asked before help: with both -v and -h the version is printed.
    if (parser.isSet(version)) {
        return CCommandArguments::Print(QString("tamrik-cli ") + TAMRIK_VERSION + '\n');
    }
    if (parser.isSet(help) || parser.positionalArguments().isEmpty()) {
        return CCommandArguments::Print(kUsage);
    }
    // The check above has returned for an empty list, so first() has an element to give.
    return CCommandArguments::Fail("unknown command " +
                                   CArgumentText::Quote(parser.positionalArguments().first()) +
                                   " (try tamrik-cli --help)");
}
