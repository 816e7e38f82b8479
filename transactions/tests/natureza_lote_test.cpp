// The natures' batch settings and the CFOP workbook import.
#include "transactions/tests/apoio_teste.h"

#include "platform/planilha/tests/xlsx_teste.h"
#include "transactions/importacao_cfop.h"
#include "transactions/natureza_lote.h"

#include <QTemporaryDir>

using namespace transacoes;
using transacoes::teste::naturezaVenda;
using transacoes::teste::TesteTransacoes;

namespace {

class NaturezasLote : public TesteTransacoes {
protected:
    long gravar(Natureza n)
    {
        EXPECT_TRUE(gravarNatureza(n, 1).ok);
        return n.naturezaID;
    }
    QVariant coluna(long id, const char* c)
    {
        return valor(QStringLiteral("SELECT %1 FROM Natureza WHERE NaturezaID = ?").arg(QLatin1String(c)),
                     {qlonglong(id)});
    }
};

TEST_F(NaturezasLote, GravaOsMesmosAjustesEmTodasAsListadasESoNelas)
{
    Natureza contribuinte = naturezaVenda(QStringLiteral("5.102"), QStringLiteral("Venda em São Paulo"));
    contribuinte.frenteCaixa = true;
    contribuinte.historicoID = std::nullopt;
    const long a = gravar(contribuinte);
    const long b = gravar(naturezaVenda(QStringLiteral("6.102"), QStringLiteral("Venda para Goiânia")));
    Natureza compra = naturezaVenda(QStringLiteral("1.102"), QStringLiteral("Compra para comercialização"));
    compra.sensoID = kSensoEntrada;
    compra.tipoNatureza = kNaturezaCompras;
    const long c = gravar(compra);
    Natureza fiscal = naturezaVenda(QStringLiteral("5.949"), QStringLiteral("Remessa fiscal"));
    fiscal.sensoID = kSensoFiscal;
    gravar(fiscal);

    const QList<LinhaNaturezaLote> lista = listarNaturezasLote(kSensoSaida, kNaturezaVendas);
    ASSERT_EQ(lista.size(), 2);
    EXPECT_EQ(lista[0].codigo, QStringLiteral("5.102"));
    EXPECT_EQ(palavraTipoNatureza(lista[0].tipoNatureza), QStringLiteral("  Saída "));
    EXPECT_TRUE(listarNaturezasLote(kSensoFiscal, kNaturezaVendas).size() == 1);

    AjusteNaturezas ajuste;
    ajuste.planoContaID = teste::kContaVendas;
    ajuste.tributacaoPISID = 50;
    ajuste.tributacaoCOFINSID = 50;
    ajuste.tributacaoIPIID = 0;
    ajuste.tributacaoIPIEnqID = 2;
    ajuste.descontoBasePIS = 2.675;
    ajuste.snAliquotaTotal = 4;
    ajuste.naoCalcularIcmsSt = true;
    ajuste.icmsIsento = true;
    ajuste.gerarFCI = false;
    ASSERT_TRUE(gravarAjusteNaturezas({lista[0].naturezaID, lista[1].naturezaID}, ajuste, 1));
    for (long id : {a, b}) {
        EXPECT_EQ(coluna(id, "TributacaoPISID").toLongLong(), 50);
        EXPECT_EQ(coluna(id, "TributacaoIPIID").toLongLong(), 0);
        EXPECT_FALSE(coluna(id, "TributacaoIPIID").isNull());
        EXPECT_EQ(coluna(id, "DescontoBasePIS").toDouble(), 2.68);
        EXPECT_EQ(coluna(id, "SNAliquotaTotal").toDouble(), 4.0);
        EXPECT_EQ(coluna(id, "PISAliquota").toDouble(), 0.0);
        EXPECT_EQ(coluna(id, "CalculaIcmsST").toLongLong(), 0);
        EXPECT_EQ(coluna(id, "TributacaoSemICMS").toLongLong(), 2);
        EXPECT_EQ(coluna(id, "TributacaoSemIPI").toLongLong(), 3);
        EXPECT_EQ(coluna(id, "GerarFCI").toLongLong(), 2);
    }
    // What the batch does not set stays.
    EXPECT_EQ(coluna(a, "Descricao").toString(), QStringLiteral("Venda em São Paulo"));
    EXPECT_EQ(coluna(a, "FrenteCaixa").toLongLong(), 1);
    EXPECT_EQ(coluna(b, "Codigo").toString(), QStringLiteral("6.102"));
    EXPECT_EQ(coluna(c, "PISAliquota").toDouble(), 1.65);
    EXPECT_EQ(coluna(c, "TributacaoSemICMS").toLongLong(), 3);

    EXPECT_EQ(gravarAjusteNaturezas({}, ajuste, 1).mensagem, kNenhumaNaturezaListada);
}

TEST_F(NaturezasLote, AjusteEhUmaTransacaoComResultadoVisto)
{
    const long a = gravar(naturezaVenda(QStringLiteral("5.102"), QStringLiteral("Venda")));
    auto& passos = gravarPassos();
    passos.falharEm = QStringLiteral("UPDATE Natureza");
    AjusteNaturezas ajuste;
    ajuste.pisAliquota = 3;
    roteiro().esperarMensagemContendo(QStringLiteral("falha simulada"));
    EXPECT_FALSE(gravarAjusteNaturezas({a}, ajuste, 1).ok);
    EXPECT_EQ(passos.passos.first(), QStringLiteral("BEGIN"));
    EXPECT_EQ(passos.passos.last(), QStringLiteral("ROLLBACK"));
    EXPECT_EQ(coluna(a, "PISAliquota").toDouble(), 1.65);
}

class ImportacaoCFOP : public TesteTransacoes {
protected:
    QString planilha(const QList<QStringList>& linhas, const QString& folha = QStringLiteral("Plan1"))
    {
        const QString caminho = pasta.filePath(QStringLiteral("CFOP_COM_APLICAÇÃO.xlsx"));
        QFile::remove(caminho);
        QList<QStringList> todas{
            {QStringLiteral("CFOP"), QStringLiteral("Descrição"), QStringLiteral("Abreviação")}};
        todas += linhas;
        EXPECT_TRUE(planilha::teste::escreverXlsx(caminho, {{folha, todas}}));
        return caminho;
    }
    static QStringList linha(const char* cfop, const char* descricao, const char* senso, const char* tipo)
    {
        QStringList l{QString::fromUtf8(cfop), QString::fromUtf8(descricao), QStringLiteral("Abrev"),
                      QStringLiteral("Classificação de São Paulo"), QString::fromLatin1(senso)};
        while (l.size() < 10) l << QString();
        l << QString::fromLatin1(tipo);
        return l;
    }
    QStringList naturezas()
    {
        QStringList r;
        for (db::Recordset rs =
                 goConexao->consultar(QStringLiteral("SELECT Codigo, Descricao, SensoID, TipoNatureza, "
                                                     "PlanoContaID FROM Natureza ORDER BY NaturezaID"));
             !rs.eof(); rs.moveNext())
            r << QStringLiteral("%1|%2|%3|%4|%5")
                     .arg(rs.campo(0).toString(), rs.campo(1).toString(), rs.campo(2).toString(),
                          rs.campo(3).toString(),
                          rs.campo(4).isNull() ? QStringLiteral("null") : rs.campo(4).toString());
        return r;
    }
    QTemporaryDir pasta;
};

TEST_F(ImportacaoCFOP, ImportaComSufixoDeEscopoEUmaSegundaVezNaoDuplica)
{
    sql("DELETE FROM Natureza");
    const QString longa = QString(120, QLatin1Char('x'));
    const QString caminho = planilha({linha("5101", "Venda de produção do estabelecimento", "2", "1"),
                                      QStringList{}, linha("6102", "Venda de mercadoria para Goiânia", "2", "1"),
                                      linha("3101", "Compra para industrialização", "1", "5"),
                                      linha("1202", longa.toUtf8().constData(), "1", "8")});
    QStringList vistos;
    const ResultadoImportacaoCFOP r =
        importarPlanilhaCFOP(caminho, 1, [&](const LinhaCFOP& l) { vistos << l.codigo; });
    ASSERT_TRUE(r.resultado) << r.resultado.mensagem.toStdString() << r.resultado.detalhe.toStdString();
    EXPECT_EQ(r.inseridas, 4);
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("5.101"), QStringLiteral("6.102"), QStringLiteral("3.101"),
                                   QStringLiteral("1.202")}));
    const QStringList esperado{QStringLiteral("5.101|Venda de produção do estabelecimento (DE)|2|1|null"),
                               QStringLiteral("6.102|Venda de mercadoria para Goiânia (FE)|2|1|null"),
                               QStringLiteral("3.101|Compra para industrialização (FP)|1|5|null"),
                               QStringLiteral("1.202|") + longa.left(95) + QStringLiteral(" (DE)|1|8|null")};
    EXPECT_EQ(naturezas(), esperado);
    EXPECT_EQ(valor("SELECT UnidadeOperacionalID FROM Natureza WHERE Codigo = '5.101'").toLongLong(),
              janela.unidade);

    const ResultadoImportacaoCFOP outra = importarPlanilhaCFOP(caminho, 1);
    ASSERT_TRUE(outra.resultado);
    EXPECT_EQ(outra.inseridas, 0);
    EXPECT_EQ(outra.existentes, 4);
    EXPECT_EQ(naturezas(), esperado);
}

TEST_F(ImportacaoCFOP, LinhaRuimEhNomeadaENadaEhImportado)
{
    const long antes = numero("SELECT COUNT(*) FROM Natureza");
    const struct {
        QList<QStringList> linhas;
        const char* mensagem;
    } casos[] = {
        {{linha("5101", "Venda", "2", "1"), linha("510", "Venda curta", "2", "1")},
         "A linha 3 da planilha é inválida: o CFOP \"510\" da coluna A não tem quatro dígitos."},
        {{linha("5101", "Venda", "9", "1")},
         "A linha 2 da planilha é inválida: o sentido da coluna E deve ser 1, 2 ou 3."},
        {{linha("5101", "Venda", "2", "3")}, "A linha 2 da planilha é inválida: o tipo da coluna K deve ser"},
        {{linha("5101", "", "2", "1")}, "A linha 2 da planilha é inválida: falta a descrição na coluna B."},
    };
    for (const auto& c : casos) {
        const ResultadoImportacaoCFOP r = importarPlanilhaCFOP(planilha(c.linhas), 1);
        EXPECT_FALSE(r.resultado.ok);
        EXPECT_TRUE(r.resultado.mensagem.contains(QString::fromUtf8(c.mensagem)))
            << r.resultado.mensagem.toStdString();
        EXPECT_EQ(numero("SELECT COUNT(*) FROM Natureza"), antes);
    }
    const ResultadoImportacaoCFOP semFolha =
        importarPlanilhaCFOP(planilha({linha("5101", "Venda", "2", "1")}, QStringLiteral("Planilha1")), 1);
    EXPECT_FALSE(semFolha.resultado.ok);
    EXPECT_TRUE(semFolha.resultado.mensagem.contains(QStringLiteral("não há a folha \"Plan1\"")));
}

// Nothing past row 554 is read; one failing insert undoes the rows before it.
TEST_F(ImportacaoCFOP, LeAteALinha554EFalhaDesfazTudo)
{
    sql("DELETE FROM Natureza");
    QList<QStringList> linhas;
    for (int i = 0; i < 560; ++i) linhas << linha(QByteArray::number(5000 + i).constData(), "Operação", "2", "4");
    const QString caminho = planilha(linhas);
    const LeituraCFOP leitura = lerPlanilhaCFOP(caminho);
    ASSERT_TRUE(leitura.valida());
    EXPECT_EQ(leitura.linhas.size(), 553);
    EXPECT_EQ(leitura.linhas.last().codigo, QStringLiteral("5.552"));

    auto& passos = gravarPassos();
    int inseridos = 0;
    passos.antes = [&](const QString& sql, db::Conexao&) {
        if (sql.startsWith(QLatin1String("INSERT INTO Natureza")) && ++inseridos == 3) passos.falharEm = sql;
    };
    roteiro().esperarMensagemContendo(QStringLiteral("falha simulada"));
    const ResultadoImportacaoCFOP r = importarPlanilhaCFOP(caminho, 1);
    EXPECT_FALSE(r.resultado.ok);
    EXPECT_EQ(r.inseridas, 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM Natureza"), 0);
}

} // namespace
