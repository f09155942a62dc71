#pragma once

#include "VyoMessageBox.h"

namespace Updater {

// The message box in the look of one product; the updater uses the
// studio's, 3.
template <int Product>
class ThemeMessageBox : public VyoMessageBox
{
public:
    // The question kind of applyIcon.
    static constexpr int QuestionIcon = 4;

    using VyoMessageBox::VyoMessageBox;

    // Modal; the standard button clicked, Cancel when the box was closed.
    static QDialogButtonBox::StandardButton question(QWidget *parent, const QString &title, const QString &text,
                                                     QDialogButtonBox::StandardButtons buttons,
                                                     QDialogButtonBox::StandardButton defaultButton)
    {
        ThemeMessageBox box(parent, title, text, buttons, defaultButton);
        box.loadTheme(Product);
        box.applyIcon(QuestionIcon);
        if (box.exec() == 0 || !box.clickedButton())
            return QDialogButtonBox::Cancel;
        return box.standardButton(box.clickedButton());
    }

protected:
    // The studio's boxes show no icon.
    void applyIcon(int) override {}
};

} // namespace Updater
