// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/gui/sheetprinter.h"

namespace kestro::test {

// Passes every call on to the printer's own surface and fails from its n-th drawing call on, as a printer that goes
// offline in the middle of a page.
class FailingPrinter : public DrawingSurface {
public:
    FailingPrinter(DrawingSurface& printer, int failAt)
        : m_printer(printer)
        , m_failAt(failAt)
    {
        // Takes over the printer's present state first, because step() later copies this object's
        // state back onto the printer.
        RestorePrinterState(*this, SavedPrinterState(printer));
    }

protected:
    void clear() override { m_printer.Cls(); }
    void drawLine(float x1, float y1, float x2, float y2, OleColor colour, LineKind kind) override
    {
        step();
        m_printer.Line(x1, y1, x2, y2, colour, kind);
    }
    void drawArc(float cx, float cy, float radius, float start, float end) override
    {
        step();
        m_printer.Circle(cx, cy, radius, start, end);
    }
    double drawText(double x, double y, const QString& text) override
    {
        step();
        m_printer.CurrentX = x;
        m_printer.CurrentY = y;
        m_printer.Print(text);
        // The result is how far the printer's own CurrentY has moved from y.
        return m_printer.CurrentY - y;
    }
    double textWidth(const QString& text) override { return m_printer.TextWidth(text); }
    // Without step(), a page break neither counts towards m_failAt nor throws, even once drawing
    // calls fail.
    void newPage() override { m_printer.NewPage(); }
    void endDoc() override { m_printer.EndDoc(); }

private:
    void step()
    {
        // Callers set their state on this object, so the printer needs it before the drawing call
        // is forwarded.
        RestorePrinterState(m_printer, SavedPrinterState(*this));
        // Counts the current call before comparing: with m_failAt 3, two calls reach the printer,
        // and the third and later ones throw before being forwarded.
        if (++m_calls >= m_failAt)
            throw SurfaceError("offline");
    }
    DrawingSurface& m_printer;
    int m_failAt;
    int m_calls = 0;
};

class FailingSheetPrinter : public SheetPrinter {
public:
    FailingSheetPrinter(PrinterDevice& device, int failAt)
        : SheetPrinter(device)
        , m_failAt(failAt)
    {
    }

protected:
    PrintOutcome drawSheet(DrawingSurface& printer, const LabelDocument& document, const StockGeometry& geometry,
                           const PrintSelection& selection) override
    {
        // A new wrapper for each call starts counting at zero, so every sheet drawn fails at its
        // own m_failAt-th drawing call.
        FailingPrinter failing(printer, m_failAt);
        return SheetPrinter::drawSheet(failing, document, geometry, selection);
    }

private:
    int m_failAt;
};

} // namespace kestro::test
