#pragma once

#include <cstdint>
#include <string>

namespace velatrix {

// What an engine tells a handler of a custom scheme, and what it asks back: an engine-neutral
// form of the engine's resource-handler interface.
struct ResourceRequest {
  std::u16string url;
};

struct ResourceResponse {
  int status = 0;
  std::u16string statusText;
  std::u16string mimeType;
};

class ResourceCallback {
 public:
  virtual ~ResourceCallback() = default;
  // Tells the engine to go on with the request.
  virtual void Continue() = 0;
};

// For engines that pull the body themselves: there is nothing to tell them.
struct NoCallback final : ResourceCallback {
  void Continue() override {}
};

class ResourceHandler {
 public:
  ResourceHandler() = default;
  ResourceHandler(const ResourceHandler&) = delete;
  ResourceHandler& operator=(const ResourceHandler&) = delete;
  virtual ~ResourceHandler() = default;

  // Prepares the whole response; true, and the callback told to go on.
  virtual bool ProcessRequest(const ResourceRequest& request, ResourceCallback& callback) = 0;
  virtual void GetResponseHeaders(ResourceResponse& response, std::int64_t& responseLength,
                                  std::u16string& redirectUrl) = 0;
  // Copies up to bytesToRead bytes from the body's read position; true on every call.
  virtual bool ReadResponse(void* dataOut, int bytesToRead, int& bytesRead,
                            ResourceCallback& callback) = 0;
  // Moves the body's read position, for engines that ask for a range of the body.
  virtual bool SeekResponse(std::int64_t position) = 0;
};

}  // namespace velatrix
