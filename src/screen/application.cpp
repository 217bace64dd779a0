/*
 * Sets up the program-wide application. notify wraps every event delivery, so a std::exception
 * that escapes a handler is logged to stderr and passed to the error handler when one is set. Look
 * is a proxy over the Fusion style that redraws the undecided check box, frames a focused combo
 * box and turns off dialog button icons. installTurkish switches the default locale and loads Qt's
 * own Turkish texts.
 */
#include "screen/application.h"

#include "screen/errorhandler.h"

#include <QLibraryInfo>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QLocale>
#include <QTranslator>
#include <cstdio>

namespace screen {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        // The last resort: screens, grids and bound editors catch their errors themselves, so an
        // error here went through Qt's own frames. It is logged, and still shown.
        std::fprintf(stderr, "Error reached the event loop (%s): %s\n",
                     receiver ? receiver->metaObject()->className() : "-", e.what());
        // Without a handler the error is only logged.
        if (m_handler)
            m_handler->handle(e);
    }
    // Reached only after a caught exception, so the event counts as not handled.
    return false;
}

namespace {
class Look : public QProxyStyle {
public:
    Look() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void drawPrimitive(PrimitiveElement pe, const QStyleOption* opt, QPainter* p, const QWidget* w) const override
    {
        if (pe == PE_IndicatorCheckBox && (opt->state & State_NoChange)) {
            // The base style draws an unchecked, empty box from this copy; the dash is painted
            // over it.
            QStyleOption empty(*opt);
            empty.state &= ~(State_NoChange | State_On);
            empty.state |= State_Off;
            QProxyStyle::drawPrimitive(pe, &empty, p, w);
            const QRect r = opt->rect.adjusted(3, 3, -3, -3);
            p->save();
            p->setPen(Qt::NoPen);
            p->setBrush(opt->palette.color(QPalette::Text));
            // The dash is a quarter of the inset box's height, at least 2, and is centred
            // vertically: a 16-pixel box insets to 10, giving a dash 2 high.
            const int h = std::max(2, r.height() / 4);
            p->drawRect(QRect(r.left() + 1, r.center().y() - h / 2, r.width() - 1, h));
            p->restore();
            return;
        }
        QProxyStyle::drawPrimitive(pe, opt, p, w);
    }

    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p,
                            const QWidget* w) const override
    {
        QProxyStyle::drawComplexControl(cc, opt, p, w);
        if (cc == CC_ComboBox && (opt->state & State_HasFocus)) {
            p->save();
            p->setPen(QPen(opt->palette.color(QPalette::Highlight), 2));
            p->setBrush(Qt::NoBrush);
            // A 2-pixel highlight line inset by one pixel, drawn after the base control so it lies
            // on top.
            p->drawRoundedRect(QRectF(opt->rect).adjusted(1, 1, -1, -1), 2, 2);
            p->restore();
        }
    }

    int styleHint(StyleHint hint, const QStyleOption* opt, const QWidget* w, QStyleHintReturn* ret) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 0;
        return QProxyStyle::styleHint(hint, opt, w, ret);
    }
};
} // namespace

void installLook(QApplication& app)
{
    app.setStyle(new Look);
}

void installTurkish(QCoreApplication& app)
{
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    // Parented to the application so it lives as long as the application; a translator whose files
    // were not found is deleted instead of installed.
    auto* tr = new QTranslator(&app);
    if (tr->load(QLocale(QLocale::Turkish), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(tr);
    else
        delete tr;
}

} // namespace screen
