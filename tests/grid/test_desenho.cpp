// Drawing rules that need no widget.
#include <gtest/gtest.h>

#include <QFontMetrics>

#include "AuxTeste.h"
#include "NelDesenho.h"

// Along the scale blue drops first, from 128 to 0, then green from 255 through 127 to 0, while red
// stays at 255. Light text stays off up to the last record of the four.
TEST(ColourScale, FourRecordsGoFromPaleYellowToRed) {
  struct {
    int recNo;
    QColor cor;
    bool clara;
  } casos[] = {
      {1, {255, 255, 128}, false}, {2, {255, 255, 0}, false}, {3, {255, 127, 0}, false}, {4, {255, 0, 0}, false}};
  for (const auto& c : casos) {
    const TCorEscala cor = CorEscala(c.recNo, 4);
    EXPECT_EQ(cor.Fundo, c.cor) << c.recNo;
    EXPECT_EQ(cor.FonteClara, c.clara) << c.recNo;
  }
  // Past -255 (one record in three beyond the top): red with light text.
  EXPECT_TRUE(CorEscala(3, 2).FonteClara);
  EXPECT_EQ(CorEscala(3, 2).Fundo, QColor(255, 0, 0));
}

TEST(BlobText, ShortenedWithEllipsisUntilItFits) {
  const QFont fonte;
  const QFontMetrics fm(fonte);
  const QString longo = QStringLiteral("  ") + QString(200, QLatin1Char('x')) + QStringLiteral("  ");
  // Even the widest of these is too narrow for 200 letters, so each result must end in the
  // ellipsis and still fit.
  for (int largura : {30, 80, 200}) {
    const QString t = EncurtaTexto(longo, largura, fm);
    EXPECT_TRUE(t.endsWith("...")) << largura;
    EXPECT_LE(fm.horizontalAdvance(t), largura) << largura;
    EXPECT_FALSE(t.startsWith(' '));
  }
  EXPECT_EQ(EncurtaTexto("  curto  ", 200, fm), "curto");
  // Too narrow a cell keeps the whole trimmed text (the painter clips it).
  EXPECT_EQ(EncurtaTexto(longo, 20, fm), longo.trimmed());
  // The sample starts with the JPEG signature, one character per byte.
  EXPECT_TRUE(EhImagem(QStringLiteral("\xff\xd8\xff\xe0..JFIF..")));
  EXPECT_FALSE(EhImagem(QStringLiteral("texto comum")));
}

// With 100 and 80 the marker lands at 180, their sum, or 20 further on. A third argument of 40
// leaves it at 180 and 70 pushes it to 200; 60 does so with the last flag set. With the fourth
// argument true, even 200 leaves it at 180.
TEST(TitleMarkers, WideCaptionPushesTheMarkerOut) {
  EXPECT_EQ(PosicaoMarcador(100, 80, 40, false, false), 180);
  EXPECT_EQ(PosicaoMarcador(100, 80, 70, false, false), 200);
  EXPECT_EQ(PosicaoMarcador(100, 80, 60, false, true), 200);
  EXPECT_EQ(PosicaoMarcador(100, 80, 200, true, false), 180);
}
