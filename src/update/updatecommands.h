#pragma once

#include <QString>

class Tmyversion;

// The work of the start-up version check and of the Help menu's "Update"
// command. The main window passes its shared version record and the path of
// the program file; messages go through platform::prompter().
namespace updatecommands {

// Reads the program's version from its file and the recorded list versions
// from the database into current.
void readcurrentversion(Tmyversion &current, const QString &programFile);

// At start: tells the user when the web site names another program version.
// Never refreshes a list and says nothing when anything fails.
void checknewversion(Tmyversion &current, const QString &programFile);

// "Update": refreshes each list whose version on the web site differs from
// the recorded one, unless the site names another program version. Reports
// the outcome in a message. A database that does not open throws, as every
// command does.
void update(Tmyversion &current, const QString &programFile);

QString cannotUpdateMessage();
QString newVersionMessage();
QString updatedMessage();

} // namespace updatecommands
