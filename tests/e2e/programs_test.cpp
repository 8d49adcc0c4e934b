/*
 * Runs the built programs as child processes and judges them from outside, by exit status, output,
 * error text and the windows they open. Each test has a temporary folder with an offline
 * configuration in it. Tests that need a desktop start a virtual display and hand its name to the
 * child. Where a signal ends a program, the test first waits for a sign that it is running.
 */
#include <gmock/gmock.h>

#include <csignal>
#include <set>

#include "platform/image/image_codec.h"
#include "platform/store/files.h"
#include "tests/e2e/drive_script.h"
#include "tests/support/required.h"
#include "tests/support/test_application.h"
#include "tests/support/virtual_display.h"

namespace orvale {
namespace {

using testing::HasSubstr;

// The paths are relative to the root, so that two trees in different places compare equal when
// they hold the same file names. Contents are not compared, and folders are left out.
std::set<std::filesystem::path> FilesUnder(const std::filesystem::path& root) {
    std::set<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files.insert(entry.path().lexically_relative(root));
    return files;
}

class ProgramsTest : public testing::Test {
protected:
    std::string Written(const std::string& name, const std::string& text) {
        EXPECT_TRUE(Succeeded(WriteFile(folder / name, text)));
        return folder / name;
    }

    // The order matters: config is written into the folder while the members are initialised, so
    // the folder has to be declared before it.
    TemporaryFolder folder;
    const std::string orvale = BuiltProgram("orvale");
    const std::string drive = BuiltProgram("orvale-drive");
    const std::string config = Written("config.toml", OfflineConfigurationText());
};

TEST_F(ProgramsTest, AnswerEachCommandLineWithItsExitStatus) {
    // The added line falls into the lan table, which is why the complaint names lan.prot.
    const std::string misspelt = Written("misspelt.toml", OfflineConfigurationText() + "prot = 1\n");
    const struct {
        std::vector<std::string> commandLine;
        int status;
        const char* says;
    } cases[] = {
        {{orvale, "--help"}, 0, "STREAM"},
        {{orvale, "--help"}, 0, "password from the first line of standard input"},
        {{orvale, "--lan-account", "class"}, 2, "--store-lan-password"},
        {{orvale, "--config", config, "--store-lan-password"}, 2, "--lan-account"},
        {{orvale, "--config", misspelt, "--store-lan-password"}, 2, "lan.prot"},
        {{orvale, "--version"}, 0, "orvale 1."},
        {{drive, "--help"}, 0, "wait-scene"},
        {{drive, "--version"}, 0, "orvale-drive 1."},
        {{orvale}, 2, "config.toml"},
        {{orvale, "--config", misspelt}, 2, "lan.prot"},
        {{orvale, "--config", config, "--headset", "--window"}, 2, "--headset"},
        {{orvale, "--config", config, "--window"}, 1, "display"},
        {{orvale, "--config", config, "--headset"}, 1, "no OpenXR runtime"},
        {{drive}, 2, "--config"},
        {{drive, "--config", misspelt}, 2, "lan.prot"},
        {{drive, "--config", config, "--speed", "nan"}, 2, "--speed"},
        {{drive, "--config", config, folder / "absent"}, 2, "absent"},
        {{drive, "--config", config, Written("wrong.drive", "run 1000\n\njump 3\n")}, 2, "line 3: jump"},
    };
    for (const auto& [commandLine, status, says] : cases) {
        SCOPED_TRACE(Join(commandLine, " "));
        ChildProcess program(commandLine);
        EXPECT_EQ(program.Wait(), status);
        // Help and version belong on standard output, complaints on standard error.
        EXPECT_THAT(status == 0 ? program.Output() : program.Errors(), HasSubstr(says));
        // A success leaves standard error empty, and a refusal is exactly one line, ended by a
        // newline.
        EXPECT_EQ(std::ranges::count(program.Errors(), '\n'), status == 0 ? 0 : 1);
    }
}

TEST_F(ProgramsTest, StoringALanPasswordWantsOneOnStandardInput) {
    // The state folder is moved into the temporary one, away from that of the user who runs the
    // tests.
    ChildProcess program({orvale, "--config", config, "--store-lan-password", "--lan-account", "class"},
                         {{"XDG_STATE_HOME", folder / "state"}});
    // An empty first line counts as no password.
    program.Write("\n");
    EXPECT_EQ(program.Wait(), 1);
    EXPECT_THAT(program.Errors(), HasSubstr("no password on the first line of standard input"));
}

TEST_F(ProgramsTest, DriveFollowsAScriptFile) {
    ChildProcess program({drive, "--config", config, "--speed", "4", DriveScript("look_around.drive")});
    EXPECT_EQ(program.Wait(), 0) << program.Errors();
    EXPECT_NE(program.Output(), "");
}

TEST_F(ProgramsTest, DriveFollowsItsInputAsItComesAndReportsAFailedStep) {
    ChildProcess program({drive, "--config", config});
    // The quoted path has a space in it, which the script reader must keep within one argument.
    program.Write(fmt::format("wait-text \"\"\nscreenshot \"{}\"\ntexts\n", (folder / "a view.png").string()));
    // The output of texts comes after the screenshot step, so once a line has arrived the picture
    // can be read. It also shows that steps are followed before the input ends.
    ASSERT_TRUE(program.WaitForOutput("\n")) << program.Errors();
    const Bitmap view = Required(DecodeImage(Required(ReadFile(folder / "a view.png"))));
    EXPECT_EQ(PixelSize(view.width, view.height), PixelSize(1280, 720));

    // The fourth line, counted over both writes, has no newline at its end and must still be
    // followed and reported.
    program.Write("wait-scene Nowhere 0.1");
    EXPECT_EQ(program.Wait(), 1);
    EXPECT_THAT(program.Errors(), HasSubstr("line 4: wait-scene Nowhere"));
    EXPECT_THAT(program.Errors(), HasSubstr("Shown texts:"));
}

TEST_F(ProgramsTest, DriveEndsCleanlyOnASignal) {
    ChildProcess program({drive, "--config", config});
    program.Write("wait-text \"\"\ntexts\nrun 1000\n");
    // The signal has to wait for output: sent at once, it could arrive before the program handles
    // it and kill the child. The long run step keeps the script busy meanwhile.
    ASSERT_TRUE(program.WaitForOutput("\n"));
    program.Signal(SIGINT);
    EXPECT_EQ(program.Wait(), 0) << program.Errors();
}

TEST_F(ProgramsTest, OrvaleOpensAWindowAndEndsCleanlyOnASignal) {
    VirtualDisplay display;
    ChildProcess program({orvale, "--config", config, "--window"}, {{"DISPLAY", display.Name()}});
    ASSERT_TRUE(display.Xdotool("search --sync --onlyvisible --name Orvale")) << program.Errors();
    program.Signal(SIGTERM);
    // A program that SIGTERM had killed would not end with status 0.
    EXPECT_EQ(program.Wait(), 0) << program.Errors();
}

// Started from the desktop's menu, nobody reads standard error. The box has no name that xdotool can read, but it is
// the one window on the display, with its button at the middle of the lower edge.
TEST_F(ProgramsTest, OrvaleWithoutItsConfigurationSaysSoOnTheDesktopToo) {
    VirtualDisplay display;
    ChildProcess program({orvale, "--config", folder / "absent.toml"}, {{"DISPLAY", display.Name()}});
    // Runs beside the program, which waits for its box to be closed. The loop ends when the search
    // finds more than one window. The geometry of all of them is evaluated in turn, so the last
    // one's numbers remain. A box of 400 by 150 at (100, 200) is clicked at (300, 324), 26 pixels
    // above its lower edge.
    ChildProcess dismiss({"sh", "-c", R"sh(
        windows() { xdotool search --onlyvisible --classname "" "$@"; }
        until [ "$(windows | wc -l)" -gt 1 ]; do sleep 0.1; done
        eval "$(windows getwindowgeometry --shell %@)"
        xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT - 26)) click 1)sh"},
                         {{"DISPLAY", display.Name()}});
    ASSERT_EQ(dismiss.Wait(), 0) << program.Errors();
    EXPECT_EQ(program.Wait(), 2);
    EXPECT_THAT(program.Errors(), HasSubstr("absent.toml"));
}

// The build tree borrows the assets of the sources; an installation must carry its own and still start.
TEST_F(ProgramsTest, AnInstallationRunsFromItsOwnFolder) {
    // Two steps up from the program, as from build/bin/orvale to build.
    const std::filesystem::path build = std::filesystem::path(orvale).parent_path().parent_path();
    const std::filesystem::path prefix = folder / "installed";
    ChildProcess install({"cmake", "--install", build.string(), "--prefix", prefix.string()});
    ASSERT_EQ(install.Wait(), 0) << install.Errors();

    const std::filesystem::path assets = prefix / "share/orvale/assets";
    // The comparison of names below would also pass through a link to the sources, so a link is
    // ruled out first.
    EXPECT_FALSE(std::filesystem::is_symlink(assets));
    EXPECT_EQ(FilesUnder(assets), FilesUnder(build / "share/orvale/assets"));
    const std::string entry = Required(ReadTextFile(prefix / "share/applications/orvale.desktop"));
    // The newlines on both sides pin the entire line, so that a path or an argument after the name
    // would fail.
    EXPECT_THAT(entry, HasSubstr("\nExec=orvale\n"));
    EXPECT_THAT(entry, HasSubstr("\nIcon=orvale\n"));
    EXPECT_TRUE(std::filesystem::exists(prefix / "share/icons/hicolor/scalable/apps/orvale.svg"));

    const std::string installed = prefix / "bin/orvale";
    EXPECT_TRUE(std::filesystem::exists(prefix / "bin/orvale-rooms"));
    VirtualDisplay display;
    ChildProcess program({installed, "--config", config, "--window"}, {{"DISPLAY", display.Name()}});
    ASSERT_TRUE(display.Xdotool("search --sync --onlyvisible --name Orvale")) << program.Errors();
    program.Signal(SIGTERM);
    EXPECT_EQ(program.Wait(), 0) << program.Errors();
}

}  // namespace
}  // namespace orvale
