#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velatrix {

// A page's dialog whose text begins with "alert" is a message to the program: the rest of the
// text goes to the clipboard. Nothing for any other text, which the message box shows.
std::optional<std::u16string> ClipboardTextOfDialog(std::u16string_view messageText);

// Whether a new window's target is a web or mail address (http, https or mailto and a colon,
// the scheme in any letter case), which the system's default handler may open.
bool IsWebOrMailAddress(std::u16string_view url);

// Whether the page may navigate to `url`: to what the engine shows itself, or to a mail address,
// which goes to the system's handler. Every other scheme would reach the desktop's handlers for
// it (a terminal, a dialler) and is dropped.
bool MayNavigateTo(std::u16string_view url);

// Whether a navigation that redirects may go on to `target`. Only the program and local1 pages
// open local1 documents, and a server's redirect would open one for whoever asked that server: a
// redirect leads into local1 only where the frame asked for a local1 address just before (a local1
// page that refreshes or moves on as it loads). `askedBefore` is that address, empty where the
// frame's way there is not known.
bool MayRedirectTo(std::u16string_view target, std::u16string_view askedBefore);

// A mail address without the fields that have mail programs attach a file to the message
// ("attach", "attachment" and the like, in any letter case, percent-encoded or padded): a page
// may write a message, never choose which of the user's files go with it. Everything else stays
// as it is.
std::u16string WithoutMailAttachments(std::u16string_view mailAddress);

}  // namespace velatrix
