#include "core/program_information.h"

namespace velatrix {
namespace {

constexpr std::string_view kUsage =
    R"(Usage: velatrix "TITLEappexe{aurl:'URL',awidth:W,aheight:H,atype:T}"
       velatrix --help | --version

Shows one web page in a skinned window of its own. A launcher passes one argument: the
window's title, the marker "appexe", and an object naming the page (aurl), the window's size
in pixels (awidth, aheight) and the title bar's colour (atype: 0 blue, 1 green, 3 brown).

Pages reach local files through local1 addresses: local1://c/path/file is c:\path\file.

Environment:
  VELATRIX_DRIVES=c=/srv/site;d=/mnt/data   the folder each drive letter stands for (c is /)
  VELATRIX_REMOTE_DEBUGGING=1               remote debugging on 127.0.0.1:8000
  VELATRIX_JITLESS=1                        JavaScript without the JIT (slower, no WebAssembly)
  VELATRIX_ALLOW_HEADLESS=1                 run on Qt's offscreen or minimal platform
  QTWEBENGINE_DISABLE_SANDBOX=1             run the engine without its sandbox (needed as root)

The engine keeps its data in $XDG_DATA_HOME/Kavo/HtmlCache/<executable name>/.
)";

}  // namespace

std::optional<std::string> ProgramInformation(const std::vector<std::u16string>& arguments,
                                              const ProgramVersions& versions) {
  if (arguments.size() != 1) {
    return std::nullopt;
  }
  if (arguments[0] == u"--help") {
    return std::string(kUsage);
  }
  if (arguments[0] == u"--version") {
    // Chromium's version is the code base the engine was made from; the security patch level is
    // the newest Chromium whose security fixes it carries.
    return "velatrix " + std::string(versions.program) + "\nQt WebEngine " +
           std::string(versions.qtWebEngine) + "\nChromium " + std::string(versions.chromium) +
           "\nChromium security patch level " + std::string(versions.chromiumSecurityPatch) + "\n";
  }
  return std::nullopt;
}

}  // namespace velatrix
