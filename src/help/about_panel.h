#pragma once

class ClickableLabel;
class QWidget;

// The about panel's items, placed on the panel: icon, title, version, the line
// about the system, the e-mail picture and link, the website banner.
struct AboutPanelLinks
{
    ClickableLabel *mail;    // Link(0); its tag is "mailto:" and the author's address
    ClickableLabel *website; // Image1; its tag is the maker's website
};

AboutPanelLinks buildAboutPanel(QWidget &panel);
