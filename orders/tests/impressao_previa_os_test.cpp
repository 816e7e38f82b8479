// The printed service order: the general data of the object, the four moments, reason and
// solution, the warranty terms and the three signatures, checked in the labels and read back
// from the PDF the report draws.
#include "common/execucao.h"
#include "contracts/servicos.h"
#include "orders/impressao_previa.h"
#include "orders/tests/ordem_servico_teste.h"
#include "platform/report/saidas.h"
#include "platform/report/tests/apoio.h"

#include <QTemporaryDir>

namespace pedidos::teste {
namespace {

// The marks found line by line, in the order the lines come.
QStringList marcasNaOrdem(const QString& psTexto, const QStringList& plsMarcas)
{
    QStringList achadas;
    for (const QString& linha : psTexto.split(QLatin1Char('\n')))
        for (const QString& m : plsMarcas)
            if (linha.contains(m)) {
                achadas << m;
                break;
            }
    return achadas;
}

// The report's fonts need a Gui application, made before any fixture makes a plain one, so the
// whole program also runs in one go.
class AplicacaoGuiDaImpressao : public ::testing::Environment {
public:
    void SetUp() override { report::teste::garantirAplicacao(); }
};
[[maybe_unused]] ::testing::Environment* const kAplicacaoGuiDaImpressao =
    ::testing::AddGlobalTestEnvironment(new AplicacaoGuiDaImpressao);

class ImpressaoDeOrdemServico : public TesteOrdemServico {
protected:
    void SetUp() override
    {
        TesteOrdemServico::SetUp();
        ASSERT_EQ(contratos::gravarTermosGarantia({QStringLiteral("Garantia de 90 dias para peças e serviços."),
                                                   QStringLiteral(
                                                       "Equipamento não retirado em 30 dias será descartado.")},
                                                  1),
                  kSqlExecutado);
    }

    // A stored order for the vehicle (measured in KM) with a visit, a conclusion without its time,
    // no analysis and no solution yet, and one hour-based service line.
    Previa ordemDoVeiculo()
    {
        Previa p = ordemDoCliente();
        p.os.tipoObjetoId = kObjetoVeiculo;
        p.os.marcadorAtual = QStringLiteral("48250");
        p.os.identificacao = QStringLiteral("Caminhão placa GYN-2024, Goiânia");
        p.os.agendamento = {QDate(2024, 3, 12), QStringLiteral("14:30")};
        p.os.conclusao = {QDate(2024, 3, 15), QString()};
        carimbarChamado(p, QTime(9, 15));
        EXPECT_TRUE(gravarPrevia(p, 1, 1).ok);
        transacoes::ServicoDocumento s;
        s.servicoId = kServicoUnidade;
        s.valorUnitario = 10;
        s.quantidade = 3;
        s.unidade = QStringLiteral("UN");
        EXPECT_TRUE(gravarServicoPrevia(p, s, 1).ok);
        std::optional<Previa> lida = lerPrevia(p.modo, p.numero);
        EXPECT_TRUE(lida);
        return lida.value_or(p);
    }

    QString textoImpresso(const ImpressaoPrevia& i)
    {
        const QString caminho = pasta_.filePath(i.relatorio + QStringLiteral(".pdf"));
        report::salvarPdf(criarRelatorioPrevia(i, QStringLiteral("Ordem de Serviço"))->gerar(i.linhas), caminho);
        return report::teste::textoDoPdf(caminho);
    }

    QTemporaryDir pasta_;
};

TEST_F(ImpressaoDeOrdemServico, RotulosTrazemObjetoMomentosTermosEAssinaturas)
{
    const Previa p = ordemDoVeiculo();
    ASSERT_TRUE(p.os.chamado.data.isValid());
    const ImpressaoPrevia i = montarImpressaoPrevia(p, TipoImpressao::Detalhada, 1);
    ASSERT_TRUE(i.ok);
    EXPECT_EQ(i.relatorio, QStringLiteral("rptOS"));
    const struct {
        const char* rotulo;
        QString texto;
    } casos[] = {
        {"lblObjeto", QStringLiteral("Tipo de Objeto: Veículo")},
        {"lblMarca", QStringLiteral("Marca: Tramontina")},
        {"lblIdentificacao", QStringLiteral("Identificação: Caminhão placa GYN-2024, Goiânia")},
        {"lblMarcador", QStringLiteral("KM Atual: 48250")},
        {"lblDataChamado", QStringLiteral("Chamado: ") + p.os.chamado.data.toString("dd/MM/yyyy") + " 09:15"},
        {"lblDataAgendamento", QStringLiteral("Visita: 12/03/2024 14:30")},
        {"lblDataAnalise", QStringLiteral("Análise: ")},
        {"lblDataConclusao", QStringLiteral("Conclusão: 15/03/2024")},
        {"lblMotivo", QStringLiteral("Furadeira não liga; compressor perde pressão")},
        {"lblSolucao", QString()}, // stored as "." while empty
        {"lblTermo1", QStringLiteral("Garantia de 90 dias para peças e serviços.")},
        {"lblTermo2", QStringLiteral("Equipamento não retirado em 30 dias será descartado.")},
        {"lblTermo10", QString()},
        {"lblAssinaturaEmpresa", i.rotulos.value("lblRazao")},
        {"lblAssinaturaTecnico", QStringLiteral("Técnico João de Goiânia")},
        {"lblAssinaturaCliente", QStringLiteral("Cliente de São Paulo")},
    };
    for (const auto& c : casos) {
        ASSERT_TRUE(i.rotulos.contains(QLatin1String(c.rotulo))) << c.rotulo;
        EXPECT_EQ(i.rotulos.value(QLatin1String(c.rotulo)), c.texto) << c.rotulo;
    }
    EXPECT_FALSE(i.rotulos.value("lblAssinaturaEmpresa").isEmpty());
    // Proposals' and orders' tax projection stays off a service order.
    EXPECT_FALSE(i.rotulos.contains("lblIPI"));

    // An object type without a unit prints no marker.
    Previa ferramenta = p;
    ferramenta.os.tipoObjetoId = kObjetoFerramenta;
    EXPECT_EQ(montarImpressaoPrevia(ferramenta, TipoImpressao::Detalhada, 1).rotulos.value("lblMarcador"), QString());
}

TEST_F(ImpressaoDeOrdemServico, PdfDetalhadoEResumidoMostramOBlocoDaOrdem)
{
    EXIGIR_FERRAMENTA("pdftotext");
    const Previa p = ordemDoVeiculo();
    const QString numero = QStringLiteral("Ordem de Serviço: %1").arg(p.numero, 6, 10, QLatin1Char('0'));
    const QStringList blocos{QStringLiteral("Dados Gerais"),       QStringLiteral("Motivo do Serviço"),
                             QStringLiteral("Solução Adotada"),    QStringLiteral("Instalação"),
                             QStringLiteral("Termos de Garantia"), QStringLiteral("Autorizações")};

    const QString detalhada = textoImpresso(montarImpressaoPrevia(p, TipoImpressao::Detalhada, 1));
    for (const QString& t :
         {numero, QStringLiteral("Tipo de Objeto: Veículo"), QStringLiteral("Marca: Tramontina"),
          QStringLiteral("KM Atual: 48250"), QStringLiteral("Visita: 12/03/2024 14:30"),
          QStringLiteral("Conclusão: 15/03/2024"), QStringLiteral("Furadeira não liga; compressor perde pressão"),
          QStringLiteral("Garantia de 90 dias para peças e serviços."),
          QStringLiteral("Equipamento não retirado em 30 dias será descartado."),
          QStringLiteral("Técnico João de Goiânia"), QStringLiteral("Cliente de São Paulo")})
        EXPECT_TRUE(detalhada.contains(t)) << t.toStdString() << "\n" << detalhada.toStdString();
    // Header block, then the line rows, then the report footer.
    EXPECT_EQ(marcasNaOrdem(detalhada, blocos), blocos) << detalhada.toStdString();

    const QString resumida = textoImpresso(montarImpressaoPrevia(p, TipoImpressao::Resumida, 1));
    EXPECT_TRUE(resumida.contains(QStringLiteral("Desdobramento da Ordem de Serviços"))) << resumida.toStdString();
    EXPECT_TRUE(resumida.contains(QStringLiteral("Técnico João de Goiânia")));
    EXPECT_FALSE(resumida.contains(QStringLiteral("Instalação")));
    EXPECT_GE(resumida.count(numero), 2); // the heading and the footer's panel
}

} // namespace
} // namespace pedidos::teste
