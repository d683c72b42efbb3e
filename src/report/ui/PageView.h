// A widget that shows one prepared page at a zoom, as the preview's page area.
#pragma once

#include "report/PreparedReport.h"

#include <QWidget>

class PageView : public QWidget {
    Q_OBJECT
public:
    explicit PageView(QWidget* parent = nullptr);

    void setReport(const PreparedReport* report);
    void setPage(int page);
    void setZoom(double zoom); // 1.0 is the paper's real size on screen
    int page() const { return m_page; }
    double zoom() const { return m_zoom; }
    double pxPerMm() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateSize();

    const PreparedReport* m_report = nullptr;
    int m_page = 0;
    double m_zoom = 1.0;
};
