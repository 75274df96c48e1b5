#pragma once

namespace Quillon::VF {

class PopupVFGoogleFamiliesPolicy;

// The age prompt under the gate's object: a full-screen canvas above the popups with the title,
// the description, the age box and the accept button, bound to the gate. Hidden until the
// gate shows it.
void BuildAgeGateView(PopupVFGoogleFamiliesPolicy& gate);

}  // namespace Quillon::VF
