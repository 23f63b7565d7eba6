// What each control does to the state: store its value, apply the reverse half of a link, and
// recompute when that changed an input (or only repaint, for the display switches).

#include <type_traits>

#include "sim/controls.h"
#include "sim/link_rules.h"
#include "sim/refractive_index.h"
#include "sim/simulation.h"

void Simulation::StoreAndRecompute(double& field, double value) {
  field = value;
  RecomputeIfChanged();
}

void Simulation::SetControl(const Control& control, int value) {
  if (control.apply) {
    (this->*control.apply)(value);
    return;
  }
  std::visit(
      [this, value](auto field) {
        using Field = std::remove_reference_t<decltype(this->*field)>;
        this->*field = static_cast<Field>(value);
      },
      control.field);
  if (control.display) {
    m_view.RequestRepaint();
  } else {
    RecomputeIfChanged();
  }
}

void Simulation::SetShowPulse(int checked) {
  m_showPulse = checked != 0;
  m_view.RequestRepaint();
}

void Simulation::SetShowMaterial(int checked) {
  m_showMaterial = checked != 0;
  m_view.RequestRepaint();
}

void Simulation::SetShowMeasurement(int checked) {
  m_showMeasurement = checked != 0;
  m_view.RequestRepaint();
}

bool Simulation::SetRefractiveIndex(const std::string& text) {
  const std::optional<double> index = ParseRefractiveIndex(text);
  if (!index) return false;
  StoreAndRecompute(m_refractiveIndex, *index);
  return true;
}

void Simulation::SetFeatureWidth(int position) {
  StoreAndRecompute(m_featureWidth, position);
}

void Simulation::SetFeatureSpacing(int position) {
  m_featureSpacing = position;
  RecomputeIfChanged();
}

void Simulation::SetFeatureStrength(int position) {
  StoreAndRecompute(m_featureStrength, position);
}

void Simulation::SetAttenuation(int position) {
  StoreAndRecompute(m_attenuation, position);
}

void Simulation::SetMaterialDepth(int position) {
  StoreAndRecompute(m_materialDepth, position);
}

void Simulation::SetWavelength(int position) {
  StoreAndRecompute(m_wavelength, position);
}

void Simulation::SetBandwidth(int position) {
  StoreAndRecompute(m_bandwidth, position);
}

void Simulation::SetOctType(int selection) {
  m_octType = selection;
  RecomputeIfChanged();
}

void Simulation::SetNoiseLevel(int position) {
  StoreAndRecompute(m_noiseLevel, position);
}

void Simulation::SetImagingDepth(int position) {
  m_imagingDepth = position;
  if (m_linkImagingDepth) {
    m_materialDepth = m_imagingDepth;
    m_view.MoveSlider(LinkedSlider::kMaterialDepth, RoundToSlider(m_materialDepth));
  }
  RecomputeIfChanged();
}

void Simulation::SetLinkImagingDepth(int pressed) {
  m_linkImagingDepth = pressed != 0;
  RecomputeIfChanged();
}

void Simulation::SetCcdElements(int position) {
  const int elements = (position / 2) * 2;
  if (!m_linkCcdElements) {
    m_ccdElements = elements;
    RecomputeIfChanged();
    return;
  }
  // Linked, the count follows from the depth that it sets, so only the depth is an input. The
  // slider shows the count in use also when nothing was recomputed: an odd position, or one the
  // forward rule ends 2 below, leaves it off that count.
  m_materialDepth = LinkedMaterialDepth(elements, m_ccdSpan, m_refractiveIndex);
  m_view.MoveSlider(LinkedSlider::kMaterialDepth, RoundToSlider(m_materialDepth));
  RecomputeIfChanged();
  m_view.MoveSlider(LinkedSlider::kCcdElements, m_ccdElements);
}

void Simulation::SetCcdSpan(int position) {
  StoreAndRecompute(m_ccdSpan, position);
}

void Simulation::SetSpreadOver(int selection) {
  m_spreadOver = selection;
  RecomputeIfChanged();
}

void Simulation::SetDividePulse(int checked) {
  m_dividePulse = checked != 0;
  RecomputeIfChanged();
}

void Simulation::SetLinkCcdElements(int pressed) {
  m_linkCcdElements = pressed != 0;
  RecomputeIfChanged();
}

void Simulation::SetLinkCcdSpan(int pressed) {
  m_linkCcdSpan = pressed != 0;
  m_view.EnableSpanSlider(!m_linkCcdSpan);
  RecomputeIfChanged();
}
