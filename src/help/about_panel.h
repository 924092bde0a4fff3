#pragma once
#include "help/program_identity.h"

class ClickableLabel;
class QWidget;

// The about panel's links; null where the address is empty.
struct AboutPanelLinks
{
    ClickableLabel *mail;    // Link(0); its tag is "mailto:" and the author's address
    ClickableLabel *website; // Image1; its tag is the maker's website
};

// Places the about panel's items on the panel: icon, title, version, the line
// about the system, the e-mail picture and link, the website banner. A link
// and its picture are left out when its address is empty.
AboutPanelLinks buildAboutPanel(QWidget &panel, const AboutAddresses &addresses);
