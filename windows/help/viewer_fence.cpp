// The help viewer's process limits: rlimits, the parent-death signal, an alarm a page, and Landlock.
#include "windows/help/viewer_fence.h"

#include "windows/help/help_browser.h"
#include "windows/help/help_viewer.h"

#include <QBuffer>
#include <QByteArray>
#include <QFontDatabase>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QStandardPaths>
#include <QThreadPool>

#include <fcntl.h>
#include <linux/landlock.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace zentrova {
namespace {

// The rights of the kernel's Landlock versions: the first 13, then linking across folders
// (2), truncating (3) and device ioctls (5). Older kernel headers lack the later ones.
constexpr std::uint64_t kLandlockRightsV1 = (std::uint64_t{1} << 13) - 1;
constexpr std::uint64_t kReferRight = std::uint64_t{1} << 13;
constexpr std::uint64_t kTruncateRight = std::uint64_t{1} << 14;
constexpr std::uint64_t kIoctlDeviceRight = std::uint64_t{1} << 15;
constexpr std::uint64_t kReadRights = LANDLOCK_ACCESS_FS_READ_FILE | LANDLOCK_ACCESS_FS_READ_DIR;

std::uint64_t HandledRights(long abi) {
    std::uint64_t rights = kLandlockRightsV1;
    if (abi >= 2) rights |= kReferRight;
    if (abi >= 3) rights |= kTruncateRight;
    if (abi >= 5) rights |= kIoctlDeviceRight;
    return rights;
}

void SetLimit(int resource, rlim_t value) {
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0) return;
    // Never above a limit the viewer was started under.
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < value) value = limit.rlim_max;
    limit.rlim_cur = value;
    limit.rlim_max = value;
    setrlimit(resource, &limit);
}

// Where fontconfig finds faces, its settings and its caches: Qt opens a face's file when a
// page first needs one of its glyphs, as a page of Chinese does.
std::vector<std::string> FontFolders() {
    std::vector<std::string> folders{"/usr/share/fonts", "/usr/local/share/fonts", "/etc/fonts",
                                     "/var/cache/fontconfig"};
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::FontsLocation)) {
        folders.push_back(folder.toStdString());
    }
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (!cache.isEmpty()) folders.push_back((cache + "/fontconfig").toStdString());
    return folders;
}

bool AllowReading(int ruleset, const std::string& folder) {
    const int fd = open(folder.c_str(), O_PATH | O_CLOEXEC);
    if (fd < 0) return false;
    landlock_path_beneath_attr rule{};
    rule.allowed_access = kReadRights;
    rule.parent_fd = fd;
    const long added = syscall(SYS_landlock_add_rule, ruleset, LANDLOCK_RULE_PATH_BENEATH, &rule, 0);
    close(fd);
    return added == 0;
}

// Private writable memory the process has already, in bytes: little in a plain build, terabytes
// of reserved shadow memory under a sanitizer.
std::uint64_t DataInUse() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmData:")) return std::stoull(line.substr(7)) * 1024;
    }
    return 0;
}

void EndThePage(int) { _exit(EXIT_FAILURE); }

bool& PageTimeArmed() {
    static bool armed = false;
    return armed;
}

}  // namespace

void LimitHelpViewerProcess() {
    SetLimit(RLIMIT_DATA, DataInUse() + kHelpViewerMemory);
    SetLimit(RLIMIT_CPU, static_cast<rlim_t>(kHelpViewerProcessorTime.count()));
    // The game starts the viewer with the signal set; set here too for a viewer started by hand.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() == 1) _exit(EXIT_FAILURE);
    std::signal(SIGALRM, EndThePage);
    PageTimeArmed() = true;
}

void LoadPictureReadersAhead() {
    QImage tiny(1, 1, QImage::Format_ARGB32);
    tiny.fill(Qt::white);
    const QList<QByteArray> writable = QImageWriter::supportedImageFormats();
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        QByteArray bytes;
        if (writable.contains(format)) {
            QBuffer out(&bytes);
            out.open(QIODevice::WriteOnly);
            tiny.save(&out, format.constData());
        }
        // A reader of its format made and asked, which loads its plugin, with or without a picture.
        QBuffer in(&bytes);
        QImageReader reader(&in, format);
        reader.read();
    }
    // The font list, read before the fence closes the folders of the platform's settings.
    QFontDatabase::families();
}

bool FenceFilesToHelpFolder(const std::filesystem::path& helpFolder) {
    const long abi = syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
    if (abi < 1) return false;
    landlock_ruleset_attr attributes{};
    attributes.handled_access_fs = HandledRights(abi);
    const long ruleset = syscall(SYS_landlock_create_ruleset, &attributes, sizeof attributes, 0);
    if (ruleset < 0) return false;
    const int fd = static_cast<int>(ruleset);
    // A help folder that is not there yet stays out of reach: the game starts another viewer.
    AllowReading(fd, helpFolder.string());
    for (const std::string& folder : FontFolders()) AllowReading(fd, folder);
    const bool fenced = prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && syscall(SYS_landlock_restrict_self, fd, 0) == 0;
    close(fd);
    return fenced;
}

bool PrepareFencedViewer(HelpViewer& viewer, const std::filesystem::path& helpFolder) {
    // Qt's painting hands the parts of a large fill to the global pool's threads and waits for
    // them; once the pictures have taken the memory limit, a thread could not start and the
    // viewer would wait for good. One thread, as in the game, started now and kept.
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setMaxThreadCount(1);
    pool->setExpiryTimeout(-1);
    pool->start([] {});
    LoadPictureReadersAhead();
    viewer.ensurePolished();
    const bool fenced = FenceFilesToHelpFolder(helpFolder);
    static_cast<HelpBrowser*>(viewer.browser())->setVectorPicturesShown(fenced);
    return fenced;
}

PageTimeLimit::PageTimeLimit() {
    if (PageTimeArmed()) alarm(static_cast<unsigned>(kHelpPageTime.count()));
}

PageTimeLimit::~PageTimeLimit() {
    if (PageTimeArmed()) alarm(0);
}

}  // namespace zentrova
