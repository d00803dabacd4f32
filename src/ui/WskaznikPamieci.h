#pragma once
// The recorder's free memory as a gauge: a maroon bar on silver, its percentage drawn white
// over the bar and black over the rest, so that it reads at any value.

#include <QProgressBar>

namespace trasograf {

class WskaznikPamieci final : public QProgressBar {
public:
    explicit WskaznikPamieci(QWidget* rodzic = nullptr);

protected:
    void paintEvent(QPaintEvent* zdarzenie) override;
};

} // namespace trasograf
