// What the kernel holds the help viewer's own process to: its memory, its processor time, its time
// for a page, its parent's life and the files it may read.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>

namespace zentrova {

// Writable memory of its own beyond what it has at its start (RLIMIT_DATA: the heap, thread
// stacks, pictures; not the libraries and fonts it maps, so the number of cores does not count).
// On an X display the viewer showing the shipped help has 28 MiB of it; a picture may take
// 256 MiB, Qt's own cap for one, and the viewer still has room to lay out and paint the page
// without the pictures that did not fit.
inline constexpr std::uint64_t kHelpViewerMemory = std::uint64_t{512} * 1024 * 1024;

// Processor time over the viewer's whole life, for a loop outside a page's time: showing the
// shipped help costs 5 ms of it, painting and scrolling it little more; only a loop spends this.
inline constexpr std::chrono::seconds kHelpViewerProcessorTime{120};

// Wall-clock time for one page to be read and laid out; the shipped help takes 5 ms. A page
// that waits on a pipe, or takes longer, ends the viewer.
inline constexpr std::chrono::seconds kHelpPageTime{15};

// Before Qt starts: the memory and processor limits, and an end with the parent, which a child
// may have outlived already.
void LimitHelpViewerProcess();

// Qt reads its picture readers' plugins when a picture of their format first comes; they are
// read now, while every file may still be read.
void LoadPictureReadersAhead();

// The kernel's file fence, once Qt has started and read what it reads from disk: from now on the
// process reads only `helpFolder` and the fonts (whose files Qt opens for the first glyph that
// needs them), and writes and runs nothing. False where the kernel has no Landlock.
// A missing help folder stays out of reach.
bool FenceFilesToHelpFolder(const std::filesystem::path& helpFolder);

class HelpViewer;

// What the viewer program does once Qt has started, before its first page: reads the picture
// readers ahead, makes its window ready and fences the files. Where the kernel has no Landlock,
// its SVG pictures, which read the files they name themselves, are left out. True when fenced.
bool PrepareFencedViewer(HelpViewer& viewer, const std::filesystem::path& helpFolder);

// Holds a page being read and laid out to kHelpPageTime in the viewer program, whose process
// LimitHelpViewerProcess has limited; elsewhere it does nothing.
class PageTimeLimit {
public:
    PageTimeLimit();
    ~PageTimeLimit();
    PageTimeLimit(const PageTimeLimit&) = delete;
    PageTimeLimit& operator=(const PageTimeLimit&) = delete;
};

}  // namespace zentrova
