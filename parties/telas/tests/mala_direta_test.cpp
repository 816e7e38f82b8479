// The mailing window: its checks, the locality cascade, the labels printed to PDF in
// both models with each label's five lines, the custom layout dialog and the e-mail
// export file.
#include "parties/etiquetas_mala.h"
#include "parties/registro_janelas.h"
#include "parties/telas/frmConMa.h"
#include "parties/telas/frmExEma.h"
#include "parties/telas/frmRelMa.h"
#include "schema/fixture/janela_teste.h"
#include "schema/fixture/exemplos_teste.h"
#include "schema/fixture/relatorio_teste.h"

#include "common/globais.h"
#include "platform/arquivos/texto_ansi.h"
#include "platform/report/dispositivo.h"
#include "platform/report/impressao/impressora.h"
#include "platform/ui/combo.h"
#include "platform/ui/janelas.h"
#include "platform/ui/teste/tela.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

using namespace ui::teste;

const bool telasConhecidasMalaDireta = (ui::registrarSomenteTelas(gfRegistrarJanelasPessoas), true);

QString textoPdf(const QString& caminho)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), caminho, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

bool temPdftotext() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

class MalaDiretaTela : public schema::teste::TesteJanela {
protected:
    void SetUp() override
    {
        TesteJanela::SetUp();
        executar(QStringLiteral("INSERT INTO Cidade (CidadeID, Descricao, EstadoID, UnidadeOperacionalID) "
                                "VALUES (901, 'Goiânia', 17, 7), (902, 'São Paulo', 1, 7)"));
        executar(QStringLiteral("INSERT INTO Bairro (BairroID, Descricao, CidadeID, UnidadeOperacionalID) "
                                "VALUES (901, 'Setor Bueno', 901, 7), (902, 'Sé', 902, 7)"));
        pessoa(50, "Pedro Goiano", "Rua T-30", "Sala 4", 901, "74215010");
        pessoa(51, "Quitéria Paulista", "Praça da Sé", nullptr, 902, "01001000");
        pessoa(52, "Abel Goiano", "Avenida Goiás", nullptr, 901, nullptr);
    }
    void TearDown() override
    {
        report::impressora().definirDispositivo(nullptr);
        TesteJanela::TearDown();
    }
    void pessoa(long id, const char* nome, const char* rua, const char* complemento, long bairro, const char* cep)
    {
        schema::teste::inserirPessoa(conexao(),
                                     {.id = id, .nome = QString::fromUtf8(nome), .classes = {1}, .cliente = true});
        executar(QStringLiteral("INSERT INTO PessoaEndereco (PessoaEnderecoID, PessoaID, TipoEnderecoID, Logradouro, Numero, "
                                "Complemento, Cep, BairroID, UnidadeOperacionalID) VALUES (?, ?, 2, ?, '10', ?, ?, ?, 7)"),
                 {qlonglong(id), qlonglong(id), QString::fromUtf8(rua),
                  complemento ? QVariant(QString::fromUtf8(complemento)) : QVariant(),
                  cep ? QVariant(QString::fromUtf8(cep)) : QVariant(), qlonglong(bairro)});
    }
    frmRelMa& abrir()
    {
        auto& f = ui::formulario<frmRelMa>();
        mostrar(&f);
        f.ativar();
        return f;
    }
    void confirmarImpressao()
    {
        roteiro().esperarMensagem(QStringLiteral("Confirma a impressão ?"), ui::Resposta::Sim).comIcone(ui::Icone::Pergunta);
    }
    QTemporaryDir pasta_;
};

TEST_F(MalaDiretaTela, ConfereGruposECopiasEOrdemDaLocalidade)
{
    frmRelMa& f = abrir();
    EXPECT_EQ(f.cmbModelo->texto(), QStringLiteral("Personalizada"));
    EXPECT_TRUE(f.btnDetalhes->isEnabled());
    EXPECT_FALSE(f.cmbUF->isEnabled());
    struct Caso {
        std::initializer_list<QCheckBox*> desmarcar;
        const char* mensagem;
    };
    const Caso casos[] = {
        {{f.chkFisica, f.chkJuridica}, "Tipo de Pessoa deve ser selecionada."},
        {{f.chkCliente, f.chkFornecedor, f.chkTransportador}, "Classe de Pessoa deve ser selecionada."},
        {{f.chkResidencial, f.chkComercial, f.chkCobranca, f.chkEntrega}, "Tipo de Endereço deve ser selecionado."},
    };
    for (const Caso& c : casos) {
        ASSERT_TRUE(clicar(f.btnLimpar));
        for (QCheckBox* m : c.desmarcar) m->setChecked(false);
        ASSERT_TRUE(clicar(f.btnImprimir));
        EXPECT_EQ(janela.rodape.trimmed(), QString::fromUtf8(c.mensagem));
        ASSERT_TRUE(clicar(f.btnExportar)); // the export checks the same
        EXPECT_EQ(janela.rodape.trimmed(), QString::fromUtf8(c.mensagem));
    }
    ASSERT_TRUE(clicar(f.btnLimpar));
    f.txtCopias->setText(QStringLiteral("dois"));
    ASSERT_TRUE(clicar(f.btnImprimir));
    EXPECT_TRUE(janela.rodape.contains(QStringLiteral("Quantidade de Cópias")));
    EXPECT_EQ(roteiro().avisos().size(), 0);

    escolher(f.cmbModelo, 1);
    EXPECT_FALSE(f.btnDetalhes->isEnabled());

    ASSERT_TRUE(escolherTexto(f.cmbPais, QStringLiteral("Brasil")));
    ASSERT_TRUE(f.cmbUF->isEnabled());
    ASSERT_TRUE(escolherTexto(f.cmbUF, QStringLiteral("Goiás")));
    ASSERT_TRUE(escolherTexto(f.cmbCidade, QStringLiteral("Goiânia")));
    EXPECT_EQ(f.selecao().cidadeID, 901);
    ASSERT_TRUE(clicar(f.btnLimparUF)); // clearing the state empties and disables city and district
    EXPECT_EQ(f.cmbUF->tag(), QString());
    EXPECT_FALSE(f.cmbCidade->isEnabled());
    EXPECT_FALSE(f.cmbBairro->isEnabled());
    EXPECT_EQ(f.selecao().cidadeID, 0);
    EXPECT_EQ(f.selecao().paisID, 1);
}

TEST_F(MalaDiretaTela, PersonalizadaImprimeCincoLinhasDeCadaEtiquetaEmPdf)
{
    EXIGIR_PDFTOTEXT();
    const QString caminho = pasta_.filePath(QStringLiteral("etiquetas.pdf"));
    report::DispositivoPdf pdf(caminho);
    report::impressora().definirDispositivo(&pdf);
    frmRelMa& f = abrir();
    f.txtMensagem->setText(QStringLiteral("Feliz Natal"));
    f.txtCopias->setText(QStringLiteral("2"));
    confirmarImpressao();
    ASSERT_TRUE(clicar(f.btnImprimir));
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM EtiquetaMala WHERE NumeroHD = ?"), {gsNumeroHD}), 6);
    report::impressora().definirDispositivo(nullptr);

    const QString texto = textoPdf(caminho);
    for (const char* linha : {"Pedro Goiano", "Rua T-30, 10 - Sala 4", "Setor Bueno - Goiânia / GO", "74215-010",
                              "Praça da Sé, 10", "Sé - São Paulo / SP", "01001-000", "Avenida Goiás, 10"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(linha))) << linha << '\n'
                                                              << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Praça da Sé, 10 -")));
    // Ordered by name, the two copies of a name side by side, two labels a row.
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Abel Goiano +Abel Goiano"))));
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Quitéria Paulista +Quitéria Paulista"))));
    EXPECT_EQ(texto.count(QStringLiteral("Feliz Natal")), 6);
}

TEST_F(MalaDiretaTela, FolhaDeTresColunasMostraTresEtiquetasPorLinha)
{
    EXIGIR_PDFTOTEXT();
    frmRelMa& f = abrir();
    escolher(f.cmbModelo, 1);
    f.txtCopias->setText(QStringLiteral("2"));
    f.txtMensagem->setText(QStringLiteral("Promoção"));
    confirmarImpressao();
    const QString caminho = pasta_.filePath(QStringLiteral("folha.pdf"));
    roteiro().esperarVisualizacao(false, caminho);
    ASSERT_TRUE(clicar(f.btnImprimir));
    EXPECT_EQ(roteiro().pendentes(), 0);

    const QString texto = textoPdf(caminho);
    // The query's order (the party keys), each label twice in a row.
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Pedro Goiano +Pedro Goiano +Quitéria Paulista"))))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Quitéria Paulista +Abel Goiano +Abel Goiano"))));
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Rua T-30,10 - Sala 4 +Rua T-30,10 - Sala 4"))));
    EXPECT_TRUE(texto.contains(QStringLiteral("Setor Bueno - Goiânia/GO")));
    EXPECT_TRUE(texto.contains(QStringLiteral("01001-000")));
    EXPECT_EQ(texto.count(QStringLiteral("Promoção")), 6);
}

TEST_F(MalaDiretaTela, DetalhesRecusamZeroEtiquetasEGravamTodasAsLinhas)
{
    executar(QStringLiteral("INSERT INTO ConfiguracaoMala (ConfiguracaoMalaID, NomeFonte, TamanhoFonte, UnidadeOperacionalID) "
                            "VALUES (2, 'Outra', 9, -2)"));
    frmRelMa& f = abrir();
    roteiro().esperarModal(
        [this](QDialog& d) {
            auto& c = static_cast<frmConMa&>(d);
            mostrar(&c);
            EXPECT_EQ(c.txtEspacamentoHorizontal->text(), QStringLiteral("4800"));
            c.txtHorizontal->setText(QStringLiteral("0"));
            clicar(c.btnGravar);
            EXPECT_EQ(janela.rodape.trimmed(),
                      QStringLiteral("Quantidade de Etiquetas na Horizontal deve ser maior do que Zero."));
            c.txtHorizontal->setText(QStringLiteral("3"));
            c.txtAlturaInicial->clear();
            clicar(c.btnGravar); // silent for every user: the status bar only
            EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("O campo \"Altura Inicial\" precisa ser informado."));
            c.txtAlturaInicial->setText(QStringLiteral("120,4"));
            confirmarGravacao();
            clicar(c.btnGravar);
            c.descarregar();
            return 0;
        },
        QStringLiteral("frmConMa"));
    giNivelExperiencia = 1;
    ASSERT_TRUE(clicar(f.btnDetalhes));
    giNivelExperiencia = 2;
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM ConfiguracaoMala WHERE QuantidadeEtiquetasHorizontal = 3 AND "
                                    "AlturaInicial = 120 AND NomeFonte = ?"),
                     {texto(QStringLiteral("SELECT NomeFonte FROM ConfiguracaoMala WHERE ConfiguracaoMalaID = 1"))}),
              2);

    // A layout stored with no label across is refused at printing, before any work row.
    executar(QStringLiteral("UPDATE ConfiguracaoMala SET QuantidadeEtiquetasHorizontal = 0"));
    confirmarImpressao();
    roteiro().esperarMensagem(QStringLiteral("Quantidade de Etiquetas na Horizontal deve ser maior do que Zero."));
    ASSERT_TRUE(clicar(f.btnImprimir));
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM EtiquetaMala")), 0);
}

TEST_F(MalaDiretaTela, ExportacaoGravaMalaDiretaNaPastaEscolhida)
{
    executar(QStringLiteral("UPDATE Pessoa SET Email = 'pedro@exemplo.com.br' WHERE PessoaID = 50"));
    executar(QStringLiteral("UPDATE Pessoa SET Email = 'abel@exemplo.com.br' WHERE PessoaID = 52"));
    frmRelMa& f = abrir();
    const QString destino = pasta_.path();
    roteiro().esperarModal(
        [&](QDialog& d) {
            auto& e = static_cast<frmExEma&>(d);
            mostrar(&e);
            e.msEscolherPasta(destino);
            roteiro()
                .esperarMensagem(QStringLiteral("Confirma a Exportação de E-mails para o local: ") + destino
                                     + QStringLiteral(" ?"),
                                 ui::Resposta::Sim)
                .comIcone(ui::Icone::Pergunta);
            clicar(e.btnGravar);
            e.descarregar();
            return 0;
        },
        QStringLiteral("frmExEma"));
    ASSERT_TRUE(clicar(f.btnExportar));
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("Exportação efetuada com êxito."));
    QString conteudo;
    ASSERT_TRUE(arquivos::lerArquivoAnsi(QDir(destino).filePath(QStringLiteral("MalaDireta.txt")), conteudo));
    EXPECT_EQ(conteudo, QStringLiteral("pedro@exemplo.com.br;abel@exemplo.com.br\r\n"));
}

} // namespace
