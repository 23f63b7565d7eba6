/*
 * Decodes the PNG images embedded as kIcons into one icon bundle, keeping the table's order, and
 * first registers the toolkit's PNG handler if it is not there yet.
 */
#include "app/icons.h"

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include "icon_data.h"

namespace {
wxIcon LoadIcon(const IconData& data) {
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  wxMemoryInputStream stream(data.png, data.size);
  wxIcon icon;
  icon.CopyFromBitmap(wxBitmap(wxImage(stream, wxBITMAP_TYPE_PNG)));
  return icon;
}
}  // namespace

wxIconBundle TomoveilIcons() {
  wxIconBundle icons;
  for (const IconData& data : kIcons) icons.AddIcon(LoadIcon(data));
  return icons;
}
