/*
 * Publishes the image's data by name; SetFillAmount clamps, a directly written fillAmount doesn't,
 * so VisibleFill clamps again.
 */
#include "platform/ui/UiImage.h"

namespace tr {

void UiImage::Describe(TypeBuilder<UiImage>& t) {
  t.Field("color", &UiImage::color)
      .Field("sprite", &UiImage::sprite)
      .Field("filled", &UiImage::filled)
      .Field("fillAmount", &UiImage::fillAmount)
      .Field("raycastTarget", &UiImage::raycastTarget)
      .Operation("SetFillAmount", &UiImage::SetFillAmount);
}

}  // namespace tr
