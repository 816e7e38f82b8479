// Readers of invoice, nature, delivery-list and lot data.
#include "movimentos_teste.h"

#include "calc/leitores_documento.h"
#include "common/globais.h"

namespace {

using calc::teste::BaseMovimentos;

class LeitoresDocumento : public BaseMovimentos {
protected:
    void SetUp() override
    {
        BaseMovimentos::SetUp();
        natureza(2, 2);
        natureza(3, 2);
        sql("UPDATE Natureza SET PlanoContaID = 5 WHERE NaturezaID = 2");
        transacao(1, "2024-05-02", 2, 2);
        transacao(2, "2024-05-02", 2, 3);
        sql("UPDATE Transacao SET NotaFiscalTerceiro = 1 WHERE TransacaoID = 2");
        sql("INSERT INTO NotaFiscal (NotaFiscalID, TransacaoID, NumeroNota, DataEmissao, DataEntradaSaida, Cancelado, "
            "MotivoID, SituacaoID, UnidadeOperacionalID) VALUES (10, 1, 1234, '2024-05-02', NULL, 1, NULL, 19, 7)");
    }
};

TEST_F(LeitoresDocumento, NotaFiscalDaTransacao)
{
    QDate emissao(2000, 1, 1), entrada(2000, 1, 1);
    bool cancelado = false;
    long motivo = -1;
    EXPECT_EQ(gfPegarDadosNotaFiscal(1, emissao, entrada, cancelado, motivo), "1234");
    EXPECT_EQ(emissao, QDate(2024, 5, 2));
    EXPECT_FALSE(entrada.isValid());
    EXPECT_TRUE(cancelado);
    EXPECT_EQ(motivo, 0);
    emissao = entrada = QDate(2000, 1, 1);
    EXPECT_EQ(gfPegarDadosNotaFiscal(2, emissao, entrada, cancelado, motivo), "");
    EXPECT_EQ(emissao, QDate(2000, 1, 1));
    EXPECT_EQ(entrada, QDate(2000, 1, 1));

    EXPECT_EQ(gfPegarNotaFiscalTransacao(1), 10);
    EXPECT_EQ(gfPegarNotaFiscalTransacao(2), 0);
    QString descricao = "x";
    EXPECT_EQ(gfPegarSituacaoNotaFiscal(1, descricao), 19);
    EXPECT_FALSE(descricao.isEmpty());
    EXPECT_EQ(gfPegarSituacaoNotaFiscal(2, descricao), 0);
    EXPECT_EQ(descricao, "");
    EXPECT_FALSE(gfVerificarNotaFiscalTerceiro(1));
    EXPECT_TRUE(gfVerificarNotaFiscalTerceiro(2));
    EXPECT_FALSE(gfVerificarNotaFiscalTerceiro(99));
}

TEST_F(LeitoresDocumento, PlanoRomaneioELote)
{
    EXPECT_EQ(gfPegarPlanoContaTransacao(1), 5);
    EXPECT_EQ(gfPegarPlanoContaTransacao(99), 0);
    roteiro()
        .esperarMensagem(QString::fromUtf8("A Natureza NATUREZA 3 não possui um Plano de Contas associado."))
        .comIcone(ui::Icone::Critico)
        .comTitulo(gsUsuario);
    EXPECT_EQ(gfPegarPlanoContaTransacao(2), 0);

    long romaneio = -1;
    EXPECT_FALSE(gfVerificarRomaneioTransacao(1, romaneio));
    EXPECT_EQ(romaneio, 0);
    sql("INSERT INTO TransacaoRomaneio (TransacaoRomaneioID, TransacaoID, SituacaoID) VALUES (3, 1, 29)");
    EXPECT_TRUE(gfVerificarRomaneioTransacao(1, romaneio));
    EXPECT_EQ(romaneio, 3);
    EXPECT_EQ(gfPegarSituacaoRomaneio(3), 29);
    EXPECT_EQ(gfPegarSituacaoRomaneio(4), 0);

    EXPECT_EQ(gfPegarProximoLote(), 1);
    sql("INSERT INTO Producao (ProducaoID, TipoProducaoID, Lote, UnidadeOperacionalID, CentroCustoID) VALUES "
        "(1, 2, 41, 7, 1), (2, 2, 90, -2, 1)");
    EXPECT_EQ(gfPegarProximoLote(), 42);
    definirUnidade(-2);
    EXPECT_EQ(gfPegarProximoLote(), 91);
}

} // namespace
