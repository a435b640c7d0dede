// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include "core/BuildInfo.h"
#include "platform/AddressText.h"
#include "settings/FeedAddress.h"
#include "settings/SettingsFile.h"
#include "tests/support/EnvScope.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/Succeeded.h"
#include "tests/support/TempDir.h"

namespace {

using settings::Settings;
using testing_support::readFile;
using testing_support::writeFile;

TEST(FeedAddress, OnlySchemeHostAndPortAreAccepted) {
    const std::pair<const char*, const char*> table[] = {
        {"http://feed.example", "http://feed.example"},
        {"  HTTPS://Feed.Example:8443/ ", "https://feed.example:8443"},
        {"http://127.0.0.1:8642", "http://127.0.0.1:8642"},
        {"http://[::1]:80", "http://[::1]:80"},
        {"ftp://feed.example", ""},
        {"feed.example:80", ""},
        {"http://", ""},
        {"http:///path", ""},
        {"http://feed.example/herald/servers", ""},
        {"http://user:secret@feed.example", ""},
        {"http://feed.example?x=1", ""},
        {"http://feed.example:99999", ""},
        {"http://feed.example:0", ""},
        {"http://feed example", ""},
        {"https://a.example/?x=1 y", ""},
        {"", ""},
    };
    for (const auto& [typed, expected] : table) {
        const auto normalised = settings::normalisedFeedBase(QString::fromUtf8(typed));
        EXPECT_EQ(normalised.valueOr(QString()), QString::fromUtf8(expected)) << typed;
        EXPECT_EQ(normalised.hasValue(), *expected != '\0') << typed;
    }
}

TEST(FeedAddress, EachBadAddressSaysWhatIsWrong) {
    const std::pair<QString, settings::AddressProblem> table[] = {
        {QStringLiteral("   "), settings::AddressProblem::Empty},
        {QStringLiteral("http://") + QString(2000, QLatin1Char('a')), settings::AddressProblem::TooLong},
        {QStringLiteral("http://feed example"), settings::AddressProblem::Blanks},
        {QStringLiteral("http://feed\v.example:80"), settings::AddressProblem::Blanks},
        {QStringLiteral("http://[::1]:http"), settings::AddressProblem::Port},
        {QStringLiteral("http://[::1:80"), settings::AddressProblem::Scheme},
        {QStringLiteral("ftp://feed.example"), settings::AddressProblem::Scheme},
        {QStringLiteral("http://alice:s3cret@feed.example/"), settings::AddressProblem::UserPart},
        {QStringLiteral("http://feed.example/herald?x=1"), settings::AddressProblem::PathOrQuery},
        {QStringLiteral("http://feed.example:65536"), settings::AddressProblem::Port},
        {QStringLiteral("http://feed.example:http"), settings::AddressProblem::Port},
    };
    for (const auto& [typed, expected] : table) {
        const auto normalised = settings::normalisedFeedBase(typed);
        ASSERT_FALSE(normalised) << typed.left(40).toStdString();
        EXPECT_EQ(normalised.error(), expected) << typed.left(40).toStdString();
    }
}

// A password in an address never reaches the log or the screen.
TEST(FeedAddress, TheUserPartIsNeverShown) {
    const std::pair<const char*, const char*> table[] = {
        {"http://alice:s3cret@feed.example/", "http://feed.example/"},
        {"https://a:b@c@feed.example:8443", "https://feed.example:8443"},
        {"alice:s3cret@feed.example", "feed.example"},
        {"http://feed.example/x@y", "http://feed.example/x@y"},
        {"http://feed.example", "http://feed.example"},
    };
    for (const auto& [text, shown] : table)
        EXPECT_EQ(platform::addressWithoutUser(QString::fromUtf8(text)), QString::fromUtf8(shown)) << text;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("warmap.conf"));
    testing_support::LogRecorder log;
    for (const char* line : {"base=http://alice:s3cret@feed.example\n", "base=http://alice:s3cret@a, b\n"}) {
        writeFile(QFile::encodeName(path).toStdString(), std::string("[feed]\n") + line);
        settings::loadSettings(path);
    }
    testing_support::EnvScope env;
    env.set("WARMAP_FEED_BASE", "http://alice:s3cret@feed.example");
    settings::chooseFeedBase(QStringLiteral("https://bob:hunter2@feed.example/x"), {}, true);
    EXPECT_EQ(log.lines().size(), 3) << log.lines().join('\n').toStdString();
    for (const QString& line : log.lines()) {
        EXPECT_FALSE(line.contains(QStringLiteral("s3cret")) || line.contains(QStringLiteral("hunter2")))
            << line.toStdString();
        EXPECT_FALSE(line.contains(QStringLiteral("alice")) || line.contains(QStringLiteral("bob")))
            << line.toStdString();
    }
}

TEST(FeedAddress, CommandLineThenEnvironmentThenFileThenBuild) {
    QString builtIn = QString::fromUtf8(core::build::kDefaultFeedBase);
    while (builtIn.endsWith(QLatin1Char('/'))) builtIn.chop(1);
    using Source = settings::FeedBaseSource;
    const Source builtInSource = builtIn.isEmpty() ? Source::None : Source::BuildDefault;
    struct Case {
        const char* commandLine;
        const char* environment;  // nullptr: unset
        const char* file;
        QString expected;
        Source source;
        Source refused;  // a bad address of higher rank: Warmap asks instead of polling
    };
    const Case cases[] = {
        {"http://a:1", "http://b:2", "http://c:3", "http://a:1", Source::CommandLine, Source::None},
        {"", "http://b:2/", "http://c:3", "http://b:2", Source::Environment, Source::None},
        {"", "", "http://c:3", "http://c:3", Source::File, Source::None},
        {"", nullptr, "http://c:3", "http://c:3", Source::File, Source::None},
        {"", nullptr, "", builtIn, builtInSource, Source::None},
        {"ftp://a", "http://b:2", "http://c:3", "http://b:2", Source::Environment, Source::CommandLine},
        {"", "http://x@b:2", "http://c:3", "http://c:3", Source::File, Source::Environment},
    };
    for (const Case& c : cases) {
        testing_support::EnvScope env;
        if (c.environment)
            env.set("WARMAP_FEED_BASE", c.environment);
        else
            env.unset("WARMAP_FEED_BASE");
        const settings::FeedBaseChoice choice =
            settings::chooseFeedBase(QString::fromUtf8(c.commandLine), QString::fromUtf8(c.file));
        const std::string what =
            std::string(c.commandLine) + " | " + (c.environment ? c.environment : "unset") + " | " + c.file;
        EXPECT_EQ(choice.base, c.expected) << what;
        EXPECT_EQ(choice.source, c.source) << what;
        EXPECT_EQ(choice.refused, c.refused) << what;
        EXPECT_EQ(choice.isUsable(), c.refused == Source::None && !c.expected.isEmpty()) << what;
    }
}

class SettingsFileTest : public ::testing::Test {
protected:
    QString path() const { return m_dir.filePath(QStringLiteral("warmap/warmap.conf")); }
    std::string nativePath() const { return QFile::encodeName(path()).toStdString(); }
    QTemporaryDir m_dir;
};

TEST_F(SettingsFileTest, NoFileMeansTheDefaultsAndWritesNothing) {
    testing_support::LogRecorder log;
    EXPECT_EQ(settings::loadSettings(path()), Settings{});
    EXPECT_FALSE(QFile::exists(path()));
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(SettingsFileTest, WhatIsSavedIsReadBackAndReplacesWhateverWasThere) {
    Settings chosen;
    chosen.feedBase = QStringLiteral("https://feed.example:8443");
    chosen.notifyServer = {true, true, false, true};
    chosen.onlyRealm = feed::Realm::Midgard;
    chosen.sound = false;
    chosen.language = platform::LanguageChoice::System;
    QDir().mkpath(m_dir.filePath(QStringLiteral("warmap")));
    writeFile(nativePath(), "[junk]\nstale=1\n\x01\x02garbage");
    ASSERT_TRUE(testing_support::succeeded(settings::saveSettings(path(), chosen)));
    EXPECT_EQ(settings::loadSettings(path()), chosen);
    const std::string text = readFile(nativePath());
    EXPECT_EQ(text.find("stale"), std::string::npos) << text;
    EXPECT_EQ(QDir(m_dir.filePath(QStringLiteral("warmap"))).entryList(QDir::Files).size(), 1);  // no draft left

    // Kept in a dotfiles folder and linked: the link stays, the file it names takes the settings.
    const QString kept = m_dir.filePath(QStringLiteral("dotfiles.conf"));
    const QString linked = m_dir.filePath(QStringLiteral("linked/warmap.conf"));
    writeFile(QFile::encodeName(kept).toStdString(), "[notify]\nsound=true\n");
    QDir().mkpath(m_dir.filePath(QStringLiteral("linked")));
    ASSERT_TRUE(QFile::link(kept, linked));
    ASSERT_TRUE(testing_support::succeeded(settings::saveSettings(linked, chosen)));
    EXPECT_TRUE(QFileInfo(linked).isSymLink());
    EXPECT_EQ(settings::loadSettings(kept), chosen);

    // A folder in the file's place: refused with a reason, the folder stays.
    const QString folder = m_dir.filePath(QStringLiteral("folder.conf"));
    QDir().mkpath(folder + QStringLiteral("/inside"));
    const auto refused = settings::saveSettings(folder, chosen);
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.error().contains(folder)) << refused.error().toStdString();
    EXPECT_TRUE(QDir(folder + QStringLiteral("/inside")).exists());
}

// A guild's name is kept exactly as written, whatever it holds; one written by hand with a comma is
// read as written too.
TEST_F(SettingsFileTest, AGuildNameIsKeptExactlyAsWritten) {
    const QString names[] = {
        QStringLiteral("Die \"Grauen\" Falken"),
        QStringLiteral("<b>Orden</b> & Co; #1 = [x]"),
        QStringLiteral("Hammer, Amboss"),
        QString::fromUtf8("\xd7\x90\xd7\x91\xd7\x92 Wacht \xe2\x80\xae\xd8\xb9\xd8\xb1\xd8\xa8\xd9\x8a"),
        QString::fromUtf8("Tab\tNeue\nZeile\x01\x7f\\back\\slash"),
        QString(10000, QChar(u'G')),
        QString::fromLatin1("M\xf6rder \xe9lite"),
        QStringLiteral("  spaces around  "),
    };
    QDir().mkpath(m_dir.filePath(QStringLiteral("warmap")));
    for (const QString& name : names) {
        Settings chosen;
        chosen.guild = name;
        chosen.onlyGuild = true;
        ASSERT_TRUE(testing_support::succeeded(settings::saveSettings(path(), chosen)));
        testing_support::LogRecorder log;
        EXPECT_EQ(settings::loadSettings(path()).guild, name) << name.left(40).toStdString();
        EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join(QLatin1Char('\n')).toStdString();
    }
    writeFile(nativePath(), "[notify]\nguild=Hammer, Amboss\nonlyGuild=true\n");
    EXPECT_EQ(settings::loadSettings(path()).guild, QStringLiteral("Hammer, Amboss"));
}

// Whatever the file holds, the program starts with the good values and defaults for the rest, says
// what it ignored, and leaves the file as it was.
TEST_F(SettingsFileTest, BadFilesNeverStopTheProgramAndStayUntouched) {
    Settings soundOff;
    soundOff.sound = false;
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> make;
        Settings expected;
        const char* logged;  // a text of the one expected log line
    };
    const auto file = [](std::string bytes) { return [bytes](const std::string& path) { writeFile(path, bytes); }; };
    const Case cases[] = {
        {"unparsable address", file("[feed]\nbase=not a url\n[notify]\nsound=false\n"), soundOff, "feed/base"},
        {"address with a path", file("[feed]\nbase=http://feed.example/x\n[notify]\nsound=false\n"), soundOff,
         "feed/base"},
        {"unknown key", file("[notify]\nsound=false\nvolume=11\n"), soundOff, "notify/volume"},
        {"a list for a switch", file("[notify]\nsound=false\nAvalon=true, false\n"), soundOff, "notify/Avalon"},
        {"a word for a switch", file("[notify]\nsound=false\nAvalon=maybe\n"), soundOff, "notify/Avalon"},
        {"unknown realm", file("[notify]\nsound=false\nrealm=Atlantis\n"), soundOff, "notify/realm"},
        {"only my guild without a guild", file("[notify]\nsound=false\nonlyGuild=true\n"),
         [] {
             Settings s;
             s.sound = false;
             s.onlyGuild = true;
             return s;
         }(),
         "without a guild"},
        {"unknown language", file("[general]\nlanguage=fr\n[notify]\nsound=false\n"), soundOff, "language = \"fr\""},
        {"not INI at all", file(std::string("\x89PNG\r\n\x1a\n\0\0[[[=\n", 16)), Settings{}, "unknown key"},
        {"10 MB of garbage", file(std::string(10 << 20, '#')), Settings{}, "larger than"},
        {"a folder", [](const std::string& path) { ::mkdir(path.c_str(), 0700); }, Settings{}, "not a regular file"},
        {"a FIFO", [](const std::string& path) { ::mkfifo(path.c_str(), 0600); }, Settings{}, "not a regular file"},
        {"a link to a device", [](const std::string& path) { (void)::symlink("/dev/zero", path.c_str()); }, Settings{},
         "not a regular file"},
        {"a link to itself", [](const std::string& path) { (void)::symlink(path.c_str(), path.c_str()); }, Settings{},
         "cannot read"},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("warmap.conf"));
        const std::string native = QFile::encodeName(path).toStdString();
        c.make(native);
        struct stat before {};
        ::lstat(native.c_str(), &before);
        testing_support::LogRecorder log;
        EXPECT_EQ(settings::loadSettings(path), c.expected) << c.what;
        EXPECT_EQ(log.matching(QStringLiteral("warmap.settings"), {QString::fromUtf8(c.logged)}).size(), 1)
            << c.what << ": " << log.lines().join(QLatin1Char('\n')).toStdString();
        struct stat after {};
        ::lstat(native.c_str(), &after);
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec) << c.what;
        EXPECT_EQ(after.st_size, before.st_size) << c.what;
        EXPECT_EQ(after.st_ino, before.st_ino) << c.what;
    }
}

// As root every file is readable: then the reading is done by a child that has become "nobody".
TEST_F(SettingsFileTest, AnUnreadableFileGivesTheDefaults) {
    QDir().mkpath(m_dir.filePath(QStringLiteral("warmap")));
    writeFile(nativePath(), "[notify]\nsound=false\n");
    ::chmod(nativePath().c_str(), 0);
    const auto readsDefaults = [this] {
        testing_support::LogRecorder log;
        return settings::loadSettings(path()) == Settings{} &&
               log.matching(QStringLiteral("warmap.settings"), {QStringLiteral("cannot read")}).size() == 1;
    };
    if (::geteuid() != 0) {
        EXPECT_TRUE(readsDefaults());
        return;
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(::setgid(65534) == 0 && ::setuid(65534) == 0 && readsDefaults() ? 0 : 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace
