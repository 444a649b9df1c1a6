#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// The temporary files of this program, and the removal of those that an
// instance killed at the wrong moment left behind.
//
// Every temporary file the program makes carries in its name the id of the
// process (the instance) that made it:
//   beside a file:                     ".<file name>.<kind>-<pid>-<tag>"
//   in the private temporary folder:   "KWT<pid>-<tag>.tmp"
// <file name> is the name of the file the copy stands beside, without leading
// dots; <kind> is one of Kinds(); <pid> is the decimal process id (no leading
// zero); <tag> is one or more ASCII letters and digits (the temporary-folder
// tag has six). Either form may end in "." and six letters and digits: the
// safe-save helper's own temporary file of such a name, where the file system
// has no unnamed files. A kind of FolderKinds() names a working folder beside
// the file instead (".<file name>.<kind>-<pid>-<tag>", no ending), which goes
// with everything in it.
//
// An instance registers before it makes a name: it holds an advisory lock
// (flock) on "instances/<pid>" in the private temporary folder for as long as
// it runs. A file of ours is a leftover when the process its name names is no
// running instance: there is no such process (or only a zombie), or it is this
// very process before it made any name (an earlier process had its id), or it
// is a process that neither holds that lock nor runs this program (the id was
// taken by another program). Files of other users, links, anything but
// regular files and working folders, and names of any other shape are never
// touched.
class TOwnTempFiles
{
public:
    TOwnTempFiles() = delete;

    // The kinds of copies made beside a file: "new" (a file written under a
    // temporary name that then takes the place of another) and "convert" (the
    // target of a conversion from an older format).
    static const QStringList &Kinds();
    // The kinds whose copies may be working folders: "convert" (a conversion
    // of an older data file works in one).
    static const QStringList &FolderKinds();

    // A free name beside AFile for a copy of kind AKind (one of Kinds()).
    static QString NameBeside(const QString &AFile, const QString &AKind);
    // A new, empty file "KWT<pid>-<tag>.tmp" in the private temporary folder;
    // empty when it cannot be made.
    static QString NewTempFile();
    // Registers this process as a running instance (done by the two above).
    static void RegisterInstance();

    // The process id in a name of ours of either form; 0 for any other name.
    static qint64 CreatorOf(const QString &AFileName);
    // Whether the process APid is a running instance of the program (see above).
    static bool InstanceRunning(qint64 APid);
    // Whether APath is a file (or working folder) of ours whose instance no
    // longer runs.
    static bool IsLeftover(const QString &APath);

    // Removes the leftovers directly in AFolder (names beside a file and
    // working folders; in the private temporary folder also "KWT" names), a
    // working folder with everything in it. A folder on a network file
    // system is left alone: an instance on another computer may be using its
    // copies. Returns the number of files removed.
    static int RemoveLeftoversIn(const QString &AFolder);
    // The same for each of AFolders (each once) and for the private temporary
    // folder, whose registrations of ended instances go too.
    static int RemoveLeftovers(const QStringList &AFolders);
};
