/*
 * Opens, reads and writes files through an owning handle, so that early returns close them too.
 * Failures come back as null, nothing or false, without a message.
 */
#include "file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>

namespace zel {

File openFile(const char* path, const char* mode) { return File(path ? std::fopen(path, mode) : nullptr); }

File openInput(const char* path) {
  File file = openFile(path, "r");
  struct stat status {};
  // On Linux, opening a folder for reading succeeds and only the reading fails, hence this check.
  if (file && fstat(fileno(file.get()), &status) == 0 && S_ISDIR(status.st_mode)) file.reset();
  return file;
}

std::optional<std::string> readFile(const char* path) {
  const File file = openFile(path, "r");
  if (!file) return std::nullopt;
  std::string content;
  std::array<char, BUFSIZ> chunk;
  while (const std::size_t length = std::fread(chunk.data(), 1, chunk.size(), file.get())) {
    content.append(chunk.data(), length);
  }
  // fread gives 0 both at the end and on an error. After an error the partial content is dropped.
  if (std::ferror(file.get())) return std::nullopt;
  return content;
}

bool writeOwnFile(const char* path, std::string_view content) {
  // Without O_NONBLOCK a planted pipe would block the opening. Nothing is truncated before it is checked.
  const int descriptor = open(path, O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, DEFFILEMODE);
  if (descriptor == -1) return false;
  File file(fdopen(descriptor, "w"));
  if (!file) {
    // No File owns the descriptor yet, so it is closed by hand.
    close(descriptor);
    return false;
  }
  struct stat status {};
  const bool own = fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == geteuid() &&
                   status.st_nlink == 1;
  // Buffered data may fail to reach the file until fclose, so its result counts; release keeps the
  // handle from closing twice.
  return own && ftruncate(descriptor, 0) == 0 &&
         std::fwrite(content.data(), 1, content.size(), file.get()) == content.size() &&
         std::fclose(file.release()) == 0;
}

}  // namespace zel
