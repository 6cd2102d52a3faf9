// The desktop's decoder of run-time pictures: PNG and JPEG through SDL_image.
#pragma once

#include "platform/picture.h"

namespace frontend {

class SdlPictureDecoder : public platform::PictureDecoder {
 public:
  std::optional<platform::Picture> Decode(std::string_view bytes, platform::PictureFormat format,
                                          std::string& error) const override;
};

}  // namespace frontend
