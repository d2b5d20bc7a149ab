/*
 * Exercises file access on real temporary folders: atomic writing, reading, listing, renaming,
 * removing and creating. An atomic write goes to a temporary file that is then renamed over the
 * target, so the tests look at the target's content and also at what else is left in the folder.
 * Results are paired with the captured log, because some failures must be reported and others must
 * stay silent. The last test covers temporary files that a killed process could not clean up
 * itself.
 */
#include "engine/platform/FileSystem.h"

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/log/Log.h"
#include "tests/engine/platform/TempFolder.h"

namespace orbis::platformtest
{
namespace
{

TEST(FileSystemAtomicWrite, CreatesAndReplacesWholeContentWithoutLeftovers)
{
    TempFolder folder;
    std::string path = folder.File("ps");
    // The explicit length of 5 is needed: built from the bare literal, the string would end at the
    // embedded zero after "a". The zero, the 0xff and the line break show that content passes
    // through unchanged as bytes.
    std::string binary("a\0b\xff\n", 5);
    ASSERT_TRUE(FileSystem::WriteFileAtomic(path, binary));
    EXPECT_EQ(FileSystem::ReadFile(path), binary);
    // Longer content is replaced by shorter and then by none, so leftover bytes from the previous
    // version would show.
    ASSERT_TRUE(FileSystem::WriteFileAtomic(path, "short"));
    EXPECT_EQ(FileSystem::ReadFile(path), "short");
    ASSERT_TRUE(FileSystem::WriteFileAtomic(path, ""));
    EXPECT_EQ(FileSystem::ReadFile(path), "");
    // Comparing the whole listing proves that three successful writes left no temporary file
    // beside the target.
    EXPECT_EQ(FileSystem::ListFiles(folder.Path()), std::vector<std::string>{"ps"});
}

TEST(FileSystemAtomicWrite, FailureKeepsTheOldStateAndIsLogged)
{
    TempFolder folder;
    LogCapture log;
    // The target is a folder: the rename fails after the temporary file was written.
    std::filesystem::create_directory(folder.File("ps"));
    EXPECT_FALSE(FileSystem::WriteFileAtomic(folder.File("ps"), "data"));
    // The word in brackets names the step that failed, here the rename, as opposed to creating the
    // temporary file further down.
    EXPECT_TRUE(log.Contains("Could not write file '" + folder.File("ps") + "' (replace)"));
    // The folder "ps" still exists, but ListFiles reports files and not folders, so an empty list
    // is right here.
    EXPECT_TRUE(FileSystem::ListFiles(folder.Path()).empty()); // no temporary left behind

    // The folder does not exist.
    log.Clear();
    EXPECT_FALSE(FileSystem::WriteFileAtomic(folder.File("missing/ps"), "data"));
    EXPECT_TRUE(
        log.Contains("Could not write file '" + folder.File("missing/ps") + "' (create temporary file)"));
    // A write does not create missing parent folders, so a failed one leaves no trace of them.
    EXPECT_FALSE(FileSystem::Exists(folder.File("missing")));
}

TEST(FileSystemAtomicWrite, ReadersNeverSeeAPartialFile)
{
    TempFolder folder;
    std::string path = folder.File("ps");
    // The two contents differ in both letter and length, so a truncated or mixed read equals
    // neither of them. They are large enough that writing in place would give the reader a real
    // chance to catch a half-written file.
    const std::string first(200000, 'a');
    const std::string second(100000, 'b');
    ASSERT_TRUE(FileSystem::WriteFileAtomic(path, first));
    // Both variables are shared between the two threads and therefore atomic. The final count is
    // read after join, when the reader can no longer change it.
    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::thread reader(
        [&]
        {
            while (!done)
            {
                auto text = FileSystem::ReadFile(path);
                // A failed read counts as torn as well: replacing the file must leave no moment in
                // which the path does not exist.
                if (!text || (*text != first && *text != second))
                {
                    ++torn;
                }
            }
        });
    for (int i = 0; i < 60; ++i)
    {
        // The file starts out as first, so beginning with second makes each of the 60 writes
        // change the content.
        ASSERT_TRUE(FileSystem::WriteFileAtomic(path, i % 2 == 0 ? second : first));
    }
    done = true;
    reader.join();
    EXPECT_EQ(torn, 0);
}

// Callers probe for optional files, so absence gives an empty optional without a log line, also
// when the parent folder is what is missing. A path that exists but cannot be read as a file is
// logged.
TEST(FileSystemRead, MissingIsQuietOtherFailuresAreLogged)
{
    TempFolder folder;
    LogCapture log;
    EXPECT_FALSE(FileSystem::ReadFile(folder.File("none")).has_value());
    EXPECT_FALSE(FileSystem::ReadFile(folder.File("none/deeper")).has_value());
    EXPECT_TRUE(log.Messages().empty());
    EXPECT_FALSE(FileSystem::ReadFile(folder.Path()).has_value());
    EXPECT_TRUE(log.Contains("it is a folder"));
}

TEST(FileSystemFiles, RemoveRenameListAndCreate)
{
    TempFolder folder;
    LogCapture log;
    folder.Write("b.txt", "2");
    folder.Write("a.txt", "1");
    folder.Write("sub/c.txt", "3");
    // Names come back sorted although b.txt was written first, and neither the folder sub nor the
    // file inside it is listed.
    EXPECT_EQ(FileSystem::ListFiles(folder.Path()), (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_TRUE(FileSystem::ListFiles(folder.File("nothing")).empty());

    // The target already exists and is replaced: b.txt then holds "1", the content of a.txt.
    EXPECT_TRUE(FileSystem::Rename(folder.File("a.txt"), folder.File("b.txt")));
    EXPECT_EQ(FileSystem::ReadFile(folder.File("b.txt")), "1");
    EXPECT_FALSE(FileSystem::Exists(folder.File("a.txt")));

    EXPECT_TRUE(FileSystem::Remove(folder.File("b.txt")));
    // Removing a file that is already gone returns false but is no error worth a log line, unlike
    // the rename of a missing file below.
    EXPECT_FALSE(FileSystem::Remove(folder.File("b.txt")));
    EXPECT_TRUE(log.Messages().empty());

    EXPECT_FALSE(FileSystem::Rename(folder.File("gone"), folder.File("x")));
    EXPECT_TRUE(log.Contains("Could not rename"));

    EXPECT_TRUE(FileSystem::CreateDirectories(folder.File("x/y/z")));
    EXPECT_TRUE(FileSystem::IsDirectory(folder.File("x/y/z")));
    // Creating folders that already exist counts as success, so callers need no check beforehand.
    EXPECT_TRUE(FileSystem::CreateDirectories(folder.File("x/y/z")));
    folder.Write("file", "");
    // A plain file in the middle of the path cannot become a folder, so this must fail.
    EXPECT_FALSE(FileSystem::CreateDirectories(folder.File("file/inner")));
}

// A bare name has the current folder "." as its parent, and a file directly below the root keeps
// "/" and does not become an empty string.
TEST(FileSystemFiles, ParentFolder)
{
    struct Case
    {
        const char* Path;
        const char* Parent;
    };
    const Case cases[] = {{"/a/b/ps", "/a/b"}, {"/ps", "/"}, {"ps", "."}, {"a/ps", "a"}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(FileSystem::ParentFolder(c.Path), c.Parent) << c.Path;
    }
}

} // namespace
} // namespace orbis::platformtest

namespace orbis::platformtest
{
namespace
{

// A kill during a write leaves "<file>.tmp-<pid>-<n>"; the next start removes those of processes that are
// gone and keeps those of a writer that still runs (and every other file).
TEST(FileSystemFiles, TemporaryFilesOfInterruptedWritesAreRemovedAtTheNextStart)
{
    TempFolder folder;
    // A process id that cannot run: above the kernel's largest.
    const std::string gone = "4194305";
    // The test's own process id is the one id certain to be running during the test.
    const std::string alive = std::to_string(::getpid());
    folder.Write("ps", "save");
    folder.Write("ps.next.tmp-" + gone + "-0", "half a save");
    folder.Write("settings.json.tmp-" + gone + "-12", "{");
    folder.Write("cacheLog.tmp-" + alive + "-3", "being written");
    folder.Write("notes.tmp-abc", "not ours");

    LogCapture log;
    // Two of the five files go. The one with the running id is kept, and so is notes.tmp-abc,
    // whose ending has the right prefix but no process id.
    EXPECT_EQ(FileSystem::RemoveStaleTemporaryFiles(folder.Path()), 2);
    EXPECT_TRUE(log.Contains("Removed " + folder.File("ps.next.tmp-" + gone + "-0") +
                             ", the temporary file of a write that was interrupted"));
    const std::vector<std::string> expected{"cacheLog.tmp-" + alive + "-3", "notes.tmp-abc", "ps"};
    EXPECT_EQ(FileSystem::ListFiles(folder.Path()), expected);
}

} // namespace
} // namespace orbis::platformtest
