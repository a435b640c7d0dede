// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "settings/SettingsDialog.h"

namespace {

using settings::Settings;

QCheckBox* box(const settings::SettingsDialog& dialog, const QString& text) {
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
        if (box->text() == text) return box;
    }
    return nullptr;
}

// OK saves only an address that is one, and stays open with the reason when saving fails.
TEST(SettingsDialog, OkHandsOverOnlyWhatCanBeSaved) {
    Settings stored;
    stored.notifyServer = {true, false, true, true};
    stored.onlyRealm = feed::Realm::Hibernia;
    settings::SettingsDialog dialog(stored, {}, {});
    ASSERT_FALSE(box(dialog, QStringLiteral("Logres"))->isChecked());
    ASSERT_EQ(dialog.findChild<QComboBox*>()->currentText(), QStringLiteral("Hibernia"));
    box(dialog, QStringLiteral("Avalon"))->setChecked(false);
    box(dialog, QStringLiteral("Ton bei Meldungen"))->setChecked(false);
    auto* language = dialog.findChild<QComboBox*>(QStringLiteral("LanguageCombo"));
    ASSERT_EQ(language->currentText(), QStringLiteral("Deutsch"));
    language->setCurrentIndex(language->findText(QStringLiteral("English")));

    struct Saver final : settings::SettingsSaver {
        std::vector<Settings> saved;
        bool works = false;
        base::Result<void, QString> save(const Settings& chosen) override {
            saved.push_back(chosen);
            if (!works) return base::Failure{QStringLiteral("Die Einstellungen lassen sich nicht speichern")};
            return {};
        }
    } saver;
    dialog.setSaver(&saver);
    std::vector<Settings>& saved = saver.saved;
    bool& saveWorks = saver.works;
    const auto status = [&dialog] {
        for (QLabel* label : dialog.findChildren<QLabel*>()) {
            if (label->isVisibleTo(&dialog) && label->wordWrap()) return label->text();
        }
        return QString();
    };
    dialog.show();
    struct Case {
        const char* typed;
        bool saveWorks;
        std::size_t savedCount;
        bool open;
        const char* said;
    };
    const Case cases[] = {
        {"", true, 0, true, "braucht die Adresse"},  // nothing else gives this run one
        {"gopher://feed.example", true, 0, true, "http:// oder https://"},
        {"http://alice:s3cret@feed.example", true, 0, true, "weder Benutzernamen noch Passwort"},
        {"http://feed.example:0", true, 0, true, "1 bis 65535"},
        {"http://feed example", true, 0, true, "Leerzeichen"},
        {"http://feed.example/herald", true, 0, true, "der Pfad ist fest"},
        {"https://feed.example:8443", false, 1, true, "nicht speichern"},
        {"https://feed.example:8443", true, 2, false, ""},
    };
    for (const Case& c : cases) {
        dialog.findChild<QLineEdit*>()->setText(QString::fromUtf8(c.typed));
        saveWorks = c.saveWorks;
        dialog.accept();
        EXPECT_EQ(saved.size(), c.savedCount) << c.typed;
        EXPECT_EQ(dialog.isVisible(), c.open) << c.typed;
        if (c.open) {
            EXPECT_TRUE(status().contains(QString::fromUtf8(c.said))) << c.typed << ": " << status().toStdString();
        }
    }
    Settings expected = stored;
    expected.feedBase = QStringLiteral("https://feed.example:8443");
    expected.notifyServer[2] = false;
    expected.sound = false;
    expected.language = platform::LanguageChoice::English;
    EXPECT_EQ(saved.back(), expected);
}

// "Prüfen" tests what is typed, else the address this run takes, and says which; an edit clears the result.
TEST(SettingsDialog, CheckTestsTheFieldOrTheAddressInEffect) {
    settings::FeedBaseChoice fromEnvironment;
    fromEnvironment.base = QStringLiteral("http://127.0.0.1:9");
    fromEnvironment.source = settings::FeedBaseSource::Environment;
    QStringList checked;
    settings::SettingsDialog dialog({}, fromEnvironment, [&checked](const QString& feedBase) {
        checked << feedBase;
        return base::Result<QString, QString>(QStringLiteral("Feed erhalten."));
    });
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("FeedBase"));
    auto* status = dialog.findChild<QLabel*>(QStringLiteral("FeedStatus"));
    QPushButton* check = nullptr;
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("Pr\u00fcfen")) check = button;
    }
    ASSERT_TRUE(field && status && check);
    EXPECT_EQ(field->placeholderText(), fromEnvironment.base);
    check->click();
    field->setText(QStringLiteral("https://feed.example/"));
    EXPECT_TRUE(status->text().isEmpty());
    check->click();
    EXPECT_EQ(checked, (QStringList{"http://127.0.0.1:9", "https://feed.example"}));
    EXPECT_EQ(status->text(), QStringLiteral("https://feed.example: Feed erhalten."));
    field->clear();
    check->click();
    EXPECT_EQ(status->text(), QStringLiteral("http://127.0.0.1:9 (aus WARMAP_FEED_BASE): Feed erhalten."));

    // The note on what overrides the file never breaks "(--feed-base)" after its dashes.
    settings::FeedBaseChoice fromCommandLine;
    fromCommandLine.base = QStringLiteral("http://127.0.0.1:9");
    fromCommandLine.source = settings::FeedBaseSource::CommandLine;
    const settings::SettingsDialog overridden({}, fromCommandLine, {});
    EXPECT_TRUE(
        overridden.findChild<QLabel*>(QStringLiteral("FeedNote"))->text().contains("<nobr>(--feed-base)</nobr>"));
}

}  // namespace

// "Meine Gilde" completes from the feeds and the history, says when the name was not in the last
// feed, shows any name as plain text, and is saved exactly as typed.
TEST(SettingsDialog, MyGuildCompletesWarnsAndIsSavedAsTyped) {
    Settings stored;
    stored.feedBase = QStringLiteral("http://feed.example");
    settings::SettingsDialog dialog(stored, {}, {});
    dialog.setGuildNames({QStringLiteral("Moorwarden"), QStringLiteral("Eisenwacht")},
                         {QStringLiteral("Alte Garde"), QStringLiteral("Moorwarden")});
    auto* guild = dialog.findChild<QLineEdit*>(QStringLiteral("GuildEdit"));
    auto* note = dialog.findChild<QLabel*>(QStringLiteral("GuildNote"));
    ASSERT_TRUE(guild && note);
    QStringList completions;
    for (int row = 0; row < guild->completer()->model()->rowCount(); ++row)
        completions << guild->completer()->model()->index(row, 0).data().toString();
    EXPECT_EQ(completions, (QStringList{"Alte Garde", "Eisenwacht", "Moorwarden"}));

    const std::pair<QString, bool> typed[] = {
        {QStringLiteral("Moorwarden"), false}, {QStringLiteral("moorwarden"), true},  // names match exactly
        {QStringLiteral("Alte Garde"), true},  // the history knows it, the last feed does not
        {QStringLiteral("<b>Fett</b>"), true}, {QString(10000, QChar(u'G')), true},  {QString(), false},
    };
    for (const auto& [name, unseen] : typed) {
        guild->setText(name);
        EXPECT_EQ(note->isVisibleTo(&dialog), unseen) << name.left(20).toStdString();
        if (unseen) {
            EXPECT_EQ(note->textFormat(), Qt::PlainText);
            EXPECT_TRUE(note->text().contains(name.left(50))) << note->text().toStdString();
            EXPECT_LT(note->text().size(), 120);  // a long name is cut, never the window widened
        }
    }
    guild->setText(QStringLiteral(" Die \"Grauen\" Falken "));
    dialog.findChild<QCheckBox*>(QStringLiteral("OnlyGuild"))->setChecked(true);
    const auto chosen = dialog.chosenSettings();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->guild, QStringLiteral(" Die \"Grauen\" Falken "));
    EXPECT_TRUE(chosen->onlyGuild);
}
