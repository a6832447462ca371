#pragma once

#include <string_view>

namespace velatrix {

// The scheme under which pages reach the local drives.
inline constexpr char kLocalScheme[] = "local1";

// A request for a local1 address, by who makes it. `initiator` is the origin of the document or
// worker that asks ("local1://c", "https://example.org", "null" for an opaque one), empty when
// the program itself navigates (the launcher's address, a reload); `drive` is the drive of the
// address asked for; `document` whether it opens a document in a frame.
struct LocalRequest {
  std::u16string_view initiator;
  std::u16string_view drive;
  bool document = false;
};

// Whether a local1 request may be served. A document of a drive may have everything of that
// drive, so only the program and local1 pages open one: a file that a web page downloaded into a
// mapped folder would otherwise run as the drive and read its neighbours. Other origins may only
// embed (reading is refused by the engine for a scheme without CORS), and only from folders the
// launcher chose: by default drive c is the whole disk, and no web page may reach into that.
bool MayServeLocalRequest(const LocalRequest& request, bool drivesChosenByLauncher);

}  // namespace velatrix
