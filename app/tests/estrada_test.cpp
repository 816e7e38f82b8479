// The whole road of a new installation as a clerk takes it, through the windows only and
// from the database the program creates: the company's data, the places, a client in
// another state, a product, the natures and a payment condition, an interstate sale, its
// NF-e up to "Autorizado" with the certificate of the test authority's own tool and the
// DANFE, then one installment settled from the receivables manager and found again.
#include "platform/nfe/servico/teste/ferramenta_autoridade.h"
#include "app/janelas_programa.h"
#include "common/globais.h"
#include "nfe/telas/frmNFeValidar310.h"
#include "nfe_gerenciador/lista_nfe.h"
#include "nfe_gerenciador/telas/frmNFeGerenciador.h"
#include "nfe_gerenciador/telas/frmNFeParamNFe.h"
#include "nfe_gerenciador/telas/registro_eventos_nfe.h"
#include "parties/telas/frmcli.h"
#include "parties/telas/grupo_enderecos.h"
#include "parties/telas/localidades.h"
#include "parties/telas/painel_endereco.h"
#include "parties/telas/cadastros_diversos.h"
#include "platform/arquivos/caminhos.h"
#include "platform/nfe/servico/procnfe.h"
#include "platform/nfe/servico/teste/nfe_exemplo.h"
#include "platform/ui/abas.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/grade.h"
#include "platform/ui/grupos.h"
#include "platform/ui/janelas.h"
#include "platform/ui/listamarcavel.h"
#include "parties/telas/frmFunci.h"
#include "products/telas/cadastros_produto.h"
#include "receivables/telas/frmCBLan.h"
#include "receivables/telas/frmCoLan.h"
#include "receivables/telas/frmGerenciadorContas.h"
#include "products/telas/frmClass.h"
#include "products/telas/frmprod.h"
#include "schema/fixture/janela_teste.h"
#include "shell/menus.h"
#include "shell/telas/frmConfi.h"
#include "transactions/telas/frmCondP.h"
#include "transactions/telas/frmNatur.h"
#include "transactions/telas/frmTrVen.h"
#include "transactions/telas/frmVenda.h"
#include "shell/telas/ganchos_programa.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTreeWidget>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <functional>

namespace {

using ui::teste::clicar;
using ui::teste::escolher;
using ui::teste::escolherTexto;

const QString kPerguntaIE = QStringLiteral("Incrição Estadual está invalida. Deseja continuar assim mesmo?");
const QString kPerguntaCopia =
    QStringLiteral("Deseja gravar estas Informações para todos os outros Endereços desta Pessoa ?");

// An address as the clerk types it on the commercial tab.
struct Endereco {
    QString logradouro, numero, cep, estado, cidade, bairro, telefone;
};

class EstradaDoBalcao : public schema::teste::TesteJanela {
protected:
    void SetUp() override
    {
        TesteJanela::SetUp();
        gfInstalarGanchosPrograma();
        gfRegistrarJanelasPrograma();
        gfRegistrarJanelasEventosNFe();
        ui::registrarJanela<frmNFeValidar310>();
        // The schemas come with the installation.
        QDir(pastaPrograma()).mkpath(QStringLiteral("schemas"));
        QFile::link(sefaz::teste::pastaSchemas(), pastaPrograma() + QStringLiteral("/schemas/PL_008i2"));
    }
    void TearDown() override
    {
        autoridade.terminate();
        autoridade.waitForFinished(5000);
        ui::destruirFormularios();
        for (const QString& nome : ui::janelasRegistradas()) ui::removerRegistroJanela(nome);
        TesteJanela::TearDown();
    }

    template <class F>
    F& abrir()
    {
        auto& f = ui::formulario<F>();
        ui::teste::mostrar(&f);
        return f;
    }
    void fechar(ui::Formulario& f)
    {
        f.descarregar();
        ui::teste::processarEventos();
    }
    void gravar(QPushButton* b)
    {
        confirmarGravacao();
        clicar(b);
        EXPECT_EQ(roteiro().pendentes(), 0)
            << b->window()->objectName().toStdString() << " " << janela.rodape.toStdString();
    }

    // A city with its IBGE code and one district of it.
    void cidade(const QString& estado, const QString& nome, const QString& ddd, const QString& ibge,
                const QString& bairro)
    {
        auto& c = abrir<frmcidad>();
        c.cmbDescricao->setEditText(nome);
        ASSERT_TRUE(escolherTexto(c.cmbEstado, estado));
        c.txtPrefixo->setText(ddd);
        c.txtCodIBGE->setText(ibge);
        gravar(c.btnGravar);
        fechar(c);
        auto& b = abrir<frmbairr>();
        b.cmbDescricao->setEditText(bairro);
        ASSERT_TRUE(escolherTexto(b.cmbCidade, nome));
        gravar(b.btnGravar);
        fechar(b);
    }

    void enderecoComercial(frmcli& f, const Endereco& e)
    {
        f.tabCadastro->setCurrentIndex(2);
        ui::teste::processarEventos();
        pessoas::PainelEndereco* p = f.enderecos->painel(1);
        p->txtLogradouro->setText(e.logradouro);
        p->txtNumero->setText(e.numero);
        p->txtCep->definirTexto(e.cep);
        ASSERT_TRUE(escolherTexto(p->cmbEstado, e.estado));
        ASSERT_TRUE(escolherTexto(p->cmbCidade, e.cidade));
        ASSERT_TRUE(escolherTexto(p->cmbBairro, e.bairro));
        p->txtTelefone1->setText(e.telefone);
        p->txtPontoReferencia->setText(QStringLiteral("Perto da praça"));
        confirmarGravacao();
        roteiro().esperarMensagem(kPerguntaCopia, ui::Resposta::Nao);
        clicar(p->btnGravar);
        EXPECT_EQ(roteiro().pendentes(), 0) << janela.rodape.toStdString();
        f.tabCadastro->setCurrentIndex(0);
    }

    // What the main window opens on the first start: the company's parameters.
    void parametrosIniciais()
    {
        gbRetorno = true;
        auto& f = abrir<frmConfi>();
        f.txtNome->setText(QStringLiteral("Móveis Paulistanos Ltda"));
        f.txtCNPJ->setText(QStringLiteral("11.222.333/0001-81"));
        if (!f.chkComercio->isChecked()) clicar(f.chkComercio);
        escolher(f.cmbSimples, 2); // 3 - Regime Normal
        escolher(f.cmbLeiTransparencia, 0);
        clicar(f.btnContinuar);
        ui::teste::processarEventos();
        EXPECT_EQ(numero("SELECT OptanteSimplesFederal FROM Configuracao"), 3);
    }

    void empresa()
    {
        gsParametro1 = QStringLiteral("CONF");
        auto& f = abrir<frmcli>();
        ASSERT_TRUE(escolherTexto(f.cmbNome, QStringLiteral("Móveis Paulistanos Ltda")));
        ASSERT_EQ(f.pessoaCarregada(), 7);
        f.txtCpfCnpj->definirTexto(QStringLiteral("11222333000181"));
        f.cmbFantasia->setEditText(QStringLiteral("Móveis São Paulo"));
        f.txtIeRg->setText(QStringLiteral("110.042.490.114"));
        f.txtCcm->setText(QStringLiteral("12345"));
        escolher(f.cmbAtividade, 0);
        f.txtContato->setText(QStringLiteral("Gerente"));
        ui::teste::escolher(f.cmbRegime, 2);
        roteiro().esperarMensagem(kPerguntaIE, ui::Resposta::Sim); // no commercial state yet
        gravar(f.btnGravar);
        enderecoComercial(f, {QStringLiteral("Rua Líbero Badaró"), QStringLiteral("100"), QStringLiteral("01008000"),
                              QStringLiteral("São Paulo"), QStringLiteral("São Paulo"), QStringLiteral("Sé"),
                              QStringLiteral("3333-4444")});
        fechar(f);
    }

    long cliente()
    {
        gsParametro1 = QStringLiteral("CAD");
        auto& f = abrir<frmcli>();
        clicar(f.optJuridica);
        f.txtCpfCnpj->definirTexto(QStringLiteral("17167412000113"));
        f.cmbNome->setEditText(QStringLiteral("Comércio Mineiro de Móveis Ltda"));
        f.cmbFantasia->setEditText(QStringLiteral("Móveis Belo Horizonte"));
        f.txtIeRg->setText(QStringLiteral("062.307.904/0081"));
        escolher(f.cmbAtividade, 0);
        f.txtCcm->setText(QStringLiteral("31000"));
        f.txtContato->setText(QStringLiteral("Compras"));
        f.txtEmail->setText(QStringLiteral("compras@moveisbh.com.br"));
        ui::teste::escolher(f.cmbRegime, 2);
        if (!f.chkCliente->isChecked()) clicar(f.chkCliente);
        gravar(f.btnGravar);
        const long id = f.pessoaCarregada();
        enderecoComercial(f, {QStringLiteral("Avenida Afonso Pena"), QStringLiteral("1500"), QStringLiteral("30130005"),
                              QStringLiteral("Minas Gerais"), QStringLiteral("Belo Horizonte"),
                              QStringLiteral("Savassi"), QStringLiteral("3222-1000")});
        fechar(f);
        return id;
    }

    // A one-table register: the name, what the window asks beside it, then save.
    template <class F>
    void simples(const QString& nome, const std::function<void(F&)>& extras = {})
    {
        auto& f = abrir<F>();
        f.cmbDescricao->setEditText(nome);
        if (extras) extras(f);
        gravar(f.btnGravar);
        fechar(f);
    }

    // What a product points at: its unit, brand, sub-group and NCM.
    void cadastrosDoProduto()
    {
        simples<frmunime>(QStringLiteral("Peça"), [](frmunime& u) {
            u.txtSimbolo->setText(QStringLiteral("PC"));
            u.txtSimboloFCI->setText(QStringLiteral("PC"));
        });
        simples<frmmarca>(QStringLiteral("Cadeiras Goiânia"));
        simples<frmSGrPr>(QStringLiteral("Cadeiras"),
                          [](frmSGrPr& g) { ASSERT_TRUE(escolherTexto(g.cmbGrupo, QStringLiteral("Geral"))); });
        auto& n = abrir<frmClass>();
        n.cmbDescricao->setEditText(QStringLiteral("Assentos giratórios de altura ajustável"));
        ui::teste::digitar(n.txtCodigo, QStringLiteral("94013010"));
        n.txtAliqIPI->setText(QStringLiteral("0"));
        confirmarGravacao();
        roteiro().esperarMensagem(QStringLiteral("Deseja atualizar a aliquota de IPI no cadastro dos produtos?"),
                                  ui::Resposta::Nao);
        clicar(n.btnGravar);
        EXPECT_EQ(roteiro().pendentes(), 0);
        fechar(n);
    }

    long produto(const QString& descricao, const QString& codigo, const QString& gtin, bool primeiro)
    {
        auto& f = abrir<frmprod>();
        f.cmbDescricao->setEditText(descricao);
        f.txtCodigo->setText(codigo);
        f.txtBarra->setText(gtin);
        if (!f.chkNacional->isChecked()) clicar(f.chkNacional);
        if (!f.chkProdutoTerceiro->isChecked()) clicar(f.chkProdutoTerceiro);
        f.txtValorReal->definirTexto(QStringLiteral("350"));
        EXPECT_TRUE(escolherTexto(f.cmbUnidade, QStringLiteral("Peça")));
        EXPECT_TRUE(escolherTexto(f.cmbGrupo, QStringLiteral("Cadeiras")));
        EXPECT_TRUE(escolherTexto(f.cmbMarca, QStringLiteral("Cadeiras Goiânia")));
        escolher(f.cmbGrupoEstoque, 0);
        f.txtAliquotaIPI->setText(QStringLiteral("0"));
        f.txtPercentualComissao->setText(QStringLiteral("0"));
        f.txtMinimo->setText(QStringLiteral("1"));
        f.txtMaximo->setText(QStringLiteral("100"));
        // The kind of package, registered from its "..." while the list is still empty.
        if (primeiro)
            roteiro().esperarModal(
                [this](QDialog& d) {
                    auto& e = static_cast<frmEspecie&>(d);
                    ui::teste::mostrar(&e);
                    e.cmbDescricao->setEditText(QStringLiteral("Caixa"));
                    gravar(e.btnGravar);
                    clicar(e.btnSair);
                    return 0;
                },
                QStringLiteral("frmEspecie"));
        if (primeiro) clicar(f.btnBuscarEspecie);
        EXPECT_TRUE(escolherTexto(f.cmbEspecie, QStringLiteral("Caixa")));
        f.txtPesoBruto->setText(QStringLiteral("12"));
        f.txtPesoLiquido->setText(QStringLiteral("10"));
        f.txtQuantidadeEmbalagem->setText(QStringLiteral("1"));
        escolher(f.cboOrigem, 0);
        escolher(f.cboSituacao, 0);
        escolher(f.cmbClassificacao, 0);
        gravar(f.btnGravar);
        const long id = f.produtoCarregado();
        fechar(f);
        return id;
    }

    void naturezaECondicao()
    {
        auto& n = abrir<frmNatur>();
        n.cmbDescricao->setEditText(QStringLiteral("Venda de mercadoria"));
        n.txtCodigo->setText(QStringLiteral("6.102"));
        n.txtAbreviacao->setText(QStringLiteral("Venda interestadual"));
        n.txtClassificacao->setPlainText(
            QStringLiteral("Venda de mercadoria adquirida de terceiros para outro estado"));
        n.cmbPlano->setEditText(QStringLiteral("Vendas"));
        EXPECT_TRUE(escolherTexto(n.cmbPlano, QStringLiteral("Vendas de Mercadorias/Produtos")));
        escolher(n.cmbPIS, 0);
        escolher(n.cmbCOFINS, 0);
        n.cmbIPI->setEditText(QStringLiteral("I53"));
        escolher(n.cmbIPI, 0);
        escolher(n.cmbIPIEnq, 0);
        gravar(n.btnGravar);
        fechar(n);

        auto& c = abrir<frmCondP>();
        EXPECT_TRUE(escolherTexto(c.cmbTipoPagamento, QStringLiteral("Duplicata")));
        c.cmbDescricao->setEditText(QStringLiteral("30/60 dias Belo Horizonte"));
        ui::teste::substituirTexto(c.txtQuantidade, QStringLiteral("2"));
        ui::teste::substituirTexto(c.txtPeriodo, QStringLiteral("30"));
        ui::teste::substituirTexto(c.txtDiasPrimeira, QStringLiteral("30"));
        escolher(c.cmbPagamento, 1);
        gravar(c.btnGravar);
        fechar(c);
    }

    void vendedor()
    {
        auto& f = abrir<frmFunci>();
        f.txtCNPJ->definirTexto(QStringLiteral("52998224725"));
        f.cmbRazao->setEditText(QStringLiteral("Antônio Vendedor"));
        f.txtIE->setText(QStringLiteral("12.345.678-9"));
        EXPECT_TRUE(escolherTexto(f.cmbAtividade, QStringLiteral("Solteiro")));
        if (!f.chkFuncionario->isChecked()) clicar(f.chkFuncionario);
        if (!f.chkVendedor->isChecked()) clicar(f.chkVendedor);
        gravar(f.btnGravar);
        fechar(f);
    }

    void linha(frmVenda& f, const QString& codigo, const QString& quantidade)
    {
        ui::teste::substituirTexto(f.txtProduto, codigo);
        clicar(f.btnRaioProduto);
        EXPECT_EQ(f.txtBaseICMS->text(), QStringLiteral("12,0000")); // from São Paulo to Minas Gerais
        ui::teste::substituirTexto(f.txtQuantidade, quantidade);
        gravar(f.btnGravar[1]);
    }

    long venda()
    {
        gfExecutarMenu(QStringLiteral("mnuMovSaida"));
        auto* v = ui::formularioCarregado<frmVenda>();
        EXPECT_NE(v, nullptr);
        if (!v) return 0;
        frmVenda& f = *v;
        ui::teste::mostrar(&f);
        EXPECT_TRUE(escolherTexto(f.cmbCliente, QStringLiteral("Comércio Mineiro de Móveis Ltda")));
        EXPECT_TRUE(escolherTexto(f.cmbNatureza, QStringLiteral("6.102 - Venda de mercadoria")));
        EXPECT_EQ(f.txtEndereco->text(), QStringLiteral("Avenida Afonso Pena"));
        EXPECT_TRUE(escolherTexto(f.cmbVendedor, QStringLiteral("Antônio Vendedor")));
        EXPECT_TRUE(escolherTexto(f.cmbTipoPagamento, QStringLiteral("Duplicata")));
        EXPECT_TRUE(escolherTexto(f.cmbCondicoes, QStringLiteral("30/60 dias Belo Horizonte")));
        // No invoice layout of the unit names its model yet: the clerk picks the NF-e.
        EXPECT_TRUE(escolherTexto(f.cmbModeloNF, QStringLiteral("Nota Fiscal Eletronica - NFE")));
        // Transport data is required: the goods go without freight.
        confirmarGravacao();
        roteiro().esperarModal(
            [this](QDialog& d) {
                auto& t = static_cast<frmTrVen&>(d);
                ui::teste::mostrar(&t);
                EXPECT_TRUE(escolherTexto(t.cboFrete, QStringLiteral("9 - Sem frete")));
                gravar(t.btnGravar);
                clicar(t.btnSair);
                return 0;
            },
            QStringLiteral("frmTrVen"));
        clicar(f.btnGravar[0]);
        EXPECT_EQ(roteiro().pendentes(), 0) << janela.rodape.toStdString();
        const long id = f.txtNumero->text().toLong();
        EXPECT_GT(id, 0);
        f.SSTab1->definirAbaAtual(1);
        linha(f, QStringLiteral("CAD-1"), QStringLiteral("2"));
        linha(f, QStringLiteral("CAD-2"), QStringLiteral("1"));
        EXPECT_EQ(f.panTotalNota[0]->text(), QStringLiteral("1.050,00"));
        return id;
    }

    // The test authority's own tool, as the clerk starts it after installing: it registers its
    // client certificate and writes its addresses into the program folder.
    void iniciarAutoridade()
    {
        serie = sefaz::teste::iniciarFerramentaAutoridade(autoridade, QStringLiteral(TV_FERRAMENTA_AUTORIDADE),
                                                             pastaPrograma(), saida);
        ASSERT_FALSE(serie.isEmpty()) << saida.toStdString();
    }

    // The NF-e parameters, opened from the manager's "Configurar", with the tool's certificate.
    void parametrosNFe(frmNFeGerenciador& g)
    {
        roteiro().esperarModal(
            [&](QDialog& d) {
                auto& j = static_cast<frmNFeParamNFe&>(d);
                ui::teste::mostrar(&j);
                j.ativar();
                clicar(static_cast<QAbstractButton*>(j.optAmbiente->opcao(0))); // homologation
                escolher(j.cmbTipoEmissao, 0);
                EXPECT_FALSE(j.txtNFeStatusServico->text().isEmpty());
                roteiro().esperarModal(
                    [](QDialog& c) {
                        auto* lista = c.findChild<QTreeWidget*>(QStringLiteral("lstCertificados"));
                        EXPECT_EQ(lista->topLevelItemCount(), 1);
                        lista->topLevelItem(0)->setSelected(true);
                        c.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
                        return c.result();
                    },
                    QStringLiteral("frmNFeCertificado"));
                clicar(j.btnBuscarCertificado);
                EXPECT_EQ(j.txtNumeroCertificado->text(), serie);
                escolher(j.cmbComboTipoImpressao, 0);
                escolher(j.cmbDANFEDesconto, 0);
                escolher(j.cmbDANFECanhoto, 0);
                j.txtQuantidadeCasasProduto->setText(QStringLiteral("2"));
                j.txtUnitarioCasasProduto->setText(QStringLiteral("2"));
                j.txtTamanhoFonteDA->setText(QStringLiteral("6"));
                escolher(j.cmbSerie, 0);
                escolher(j.cmbFusoHorario, 0);
                j.txtDataHorVeraoInicio->definirTexto(QStringLiteral("03/11/2024"));
                j.txtDataHorVeraoFinal->definirTexto(QStringLiteral("16/02/2025"));
                for (QLineEdit* c :
                     {j.txtRetData, j.txtQtdeData, j.txtRetHora, j.txtQtdeHora, j.txtRetProt, j.txtQtdeProt})
                    c->setText(QStringLiteral("15"));
                roteiro().esperarMensagem(QStringLiteral("Confirma a gravação do registro ?"), ui::Resposta::Sim);
                clicar(j.btnGravar);
                EXPECT_EQ(janela.rodape, QStringLiteral(" Gravação efetuada com êxito."));
                clicar(j.btnSair);
                return 0;
            },
            QStringLiteral("frmNFeParamNFe"));
        clicar(g.btnConfigurar);
    }

    // The modal job window the manager opens: activated, then "Continuar".
    void continuar(const QString& nome)
    {
        roteiro().esperarModal(
            [this](QDialog& d) {
                static_cast<ui::Formulario&>(d).ativar();
                if (auto* r = d.findChild<QPlainTextEdit*>(QStringLiteral("txtRetorno"))) retorno = r->toPlainText();
                if (auto* r = d.findChild<QLabel*>(QStringLiteral("panMsg"))) retorno = r->text();
                d.findChild<QPushButton*>(QStringLiteral("btnProxima"))->click();
                return 0;
            },
            nome);
    }
    QString daNota(const char* coluna, long t)
    {
        return texto(QStringLiteral("SELECT %1 FROM NotaFiscal WHERE TransacaoID = ?").arg(QLatin1String(coluna)),
                     {qlonglong(t)});
    }
    void marcar(frmNFeGerenciador& g, long t)
    {
        const int i = g.lstItens->indiceDaChave(QStringLiteral("P") + QString::number(t));
        ASSERT_GE(i, 0);
        g.lstItens->definirMarcado(i, true);
    }

    // Generation, transmission and consultation to "Autorizado", then the DANFE as a PDF.
    void notaFiscal(frmNFeGerenciador& g, long t)
    {
        ui::teste::clicar(g.btnRaioPesquisa);
        marcar(g, t);
        roteiro().esperarMensagem(QStringLiteral("Confirma a geração e validação da NFe ?"), ui::Resposta::Sim);
        continuar(QStringLiteral("frmNFeValidar310"));
        clicar(g.btnGerar);
        ASSERT_EQ(daNota("SituacaoID", t), QStringLiteral("17")) << retorno.toStdString();

        marcar(g, t);
        roteiro().esperarMensagem(QStringLiteral("Confirma a transmissão da NFe ?"), ui::Resposta::Sim);
        continuar(QStringLiteral("frmNFeTransmitir"));
        clicar(g.btnTransmitir);
        ASSERT_EQ(daNota("SituacaoID", t), QStringLiteral("18")) << retorno.toStdString();

        marcar(g, t);
        roteiro().esperarMensagem(QStringLiteral("Deseja consultar a situação da NFe no SeFaz ?"), ui::Resposta::Sim);
        continuar(QStringLiteral("frmNFeConsultarSefaz"));
        clicar(g.btnConsultarNFe);
        ASSERT_EQ(daNota("SituacaoID", t), QStringLiteral("19")) << retorno.toStdString();
        const QString chave = daNota("ChaveNFe", t);
        EXPECT_FALSE(sefaz::localizarProcNFe(chave).isEmpty());
        const int i = g.lstItens->indiceDaChave(QStringLiteral("P") + QString::number(t));
        ASSERT_GE(i, 0);
        EXPECT_EQ(g.lstItens->texto(i, nfegerenciador::kColSituacao), QStringLiteral("Autorizado"));

        marcar(g, t);
        roteiro().esperarModal(
            [this](QDialog& d) {
                static_cast<ui::Formulario&>(d).ativar();
                roteiro().esperarMensagem(QStringLiteral("Confirma a impressão da DANFE ?"), ui::Resposta::Sim);
                roteiro().esperarVisualizacao();
                d.findChild<QPushButton*>(QStringLiteral("btnImprimir"))->click();
                d.findChild<QPushButton*>(QStringLiteral("btnSair"))->click();
                return 0;
            },
            QStringLiteral("frmNFeIDanfe"));
        clicar(g.btnImprimir);
        const QString pdf =
            arquivos::juntarCaminho(pastaPrograma(), QStringLiteral("nfe/arquivos/PDF/1-") + daNota("NumeroNota", t)
                                                         + QStringLiteral(".pdf"));
        ASSERT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
        QProcess leitor;
        leitor.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(leitor.waitForFinished(30000));
        const QString lido = QString::fromUtf8(leitor.readAllStandardOutput());
        QStringList grupos;
        for (int p = 0; p < chave.size(); p += 4) grupos << chave.mid(p, 4);
        for (const QString& t : {QStringLiteral("DANFE"), grupos.join(u' '), QStringLiteral("VENDA INTERESTADUAL"),
                                 QStringLiteral("11.222.333/0001-81"), QStringLiteral("17.167.412/0001-13"),
                                 QStringLiteral("1.050,00"), QStringLiteral("BELO HORIZONTE"), daNota("ChaveSefaz", t),
                                 QStringLiteral("NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL")})
            EXPECT_TRUE(!t.isEmpty() && lido.contains(t)) << t.toStdString();
    }

    // The first installment, chosen in the receivables manager and settled in cash in the
    // settlement window the manager opens; the settled-titles lookup then shows its day.
    void baixarParcela(long t)
    {
        const QString vencimento =
            texto("SELECT MIN(DataVencimento) FROM Lancamento WHERE TransacaoID = ?", {qlonglong(t)});
        ASSERT_FALSE(vencimento.isEmpty());
        const QString dia = QDate::fromString(vencimento.left(10), Qt::ISODate).toString(QStringLiteral("dd/MM/yyyy"));
        gsParametro1 = QStringLiteral("Receber");
        auto& g = abrir<frmGerenciadorContas>();
        int linha = -1;
        for (int i = 1; i < g.grdConta->linhas(); ++i)
            if (g.grdConta->textoMatriz(i, 5) == dia) linha = i;
        ASSERT_GT(linha, 0) << dia.toStdString();
        ui::teste::clicarCelula(g.grdConta, linha, 1);
        const QString titulo = g.grdConta->textoMatriz(linha, 0);
        const QString valor = g.grdConta->textoMatriz(linha, 8);
        EXPECT_EQ(valor, QStringLiteral("525,00"));
        const QString hoje = gdtDataTrabalho.toString(QStringLiteral("dd/MM/yyyy"));
        roteiro().esperarModal(
            [&](QDialog& d) {
                auto& b = static_cast<frmCBLan&>(d);
                ui::teste::mostrar(&b);
                // The installment chosen in the manager comes loaded.
                EXPECT_EQ(b.txtNumero->text(), titulo);
                EXPECT_EQ(b.panValorOriginal->text(), QStringLiteral("Vl. Original: ") + valor);
                if (!b.optConta->marcado(0)) clicar(b.optConta->opcao(0));
                EXPECT_TRUE(escolherTexto(b.cmbConta, QStringLiteral("Caixa")));
                b.txtDataBaixa->definirTexto(hoje);
                EXPECT_TRUE(escolherTexto(b.cmbTipo, QStringLiteral("Dinheiro")));
                b.txtDocumentoPagante->setText(QStringLiteral("REC-1"));
                b.txtValorBaixa->setText(valor);
                b.txtDescricao->setText(QStringLiteral("Recebido em São Paulo"));
                roteiro().esperarMensagem(QStringLiteral("Confirma a baixa deste lançamento?"), ui::Resposta::Sim);
                clicar(b.btnBaixar);
                EXPECT_EQ(roteiro().pendentes(), 0) << janela.rodape.toStdString();
                b.txtNumero->clear();
                roteiro().esperarModal(
                    [&](QDialog& m) {
                        auto& c = static_cast<frmCoLan&>(m);
                        ui::teste::mostrar(&c);
                        if (!c.chkPago->isChecked()) clicar(c.chkPago);
                        if (c.chkPrevisto->isChecked()) clicar(c.chkPrevisto);
                        ui::teste::substituirTexto(c.txtDataInicial, dia);
                        ui::teste::substituirTexto(c.txtDataFinal, dia);
                        clicar(c.btnVencimento);
                        EXPECT_EQ(c.grdVenda->linhas(), 2);
                        EXPECT_EQ(c.grdVenda->textoMatriz(1, 0), titulo);
                        EXPECT_EQ(c.grdVenda->textoMatriz(0, 6), QStringLiteral("Pagamento"));
                        EXPECT_EQ(c.grdVenda->textoMatriz(1, 6), hoje);
                        ui::teste::clicarCelula(c.grdVenda, 1, 2);
                        clicar(c.btnRequisitar);
                        return 0;
                    },
                    QStringLiteral("frmCoLan"));
                clicar(b.btnBinoculoNumero);
                EXPECT_EQ(b.txtNumero->text(), titulo);
                clicar(b.btnSair);
                return 0;
            },
            QStringLiteral("frmCBLan"));
        clicar(g.btnBaixar);
        clicar(g.optIndividual);
        EXPECT_EQ(numero("SELECT SituacaoID FROM Lancamento WHERE LancamentoID = ?", {titulo.toLongLong()}), 6);
        fechar(g);
    }

    QProcess autoridade;
    QString saida, serie, retorno; // what the last job window said
};

TEST_F(EstradaDoBalcao, DaBaseNovaAteANotaAutorizadaEAParcelaBaixada)
{
    parametrosIniciais();
    ASSERT_FALSE(HasFatalFailure());
    cidade(QStringLiteral("São Paulo"), QStringLiteral("São Paulo"), QStringLiteral("11"), QStringLiteral("3550308"),
           QStringLiteral("Sé"));
    cidade(QStringLiteral("Minas Gerais"), QStringLiteral("Belo Horizonte"), QStringLiteral("31"),
           QStringLiteral("3106200"), QStringLiteral("Savassi"));
    ASSERT_FALSE(HasFatalFailure());
    empresa();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(texto("SELECT IeRg FROM Pessoa WHERE PessoaID = 7"), QStringLiteral("110.042.490.114"));
    EXPECT_EQ(texto("SELECT PercentualICMS FROM Estado WHERE UF = 'MG'").toDouble(), 12);
    const long c = cliente();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_GT(c, 7);
    cadastrosDoProduto();
    ASSERT_GT(produto(QStringLiteral("Cadeira de escritório giratória"), QStringLiteral("CAD-1"),
                      QStringLiteral("7891234567895"), true),
              0);
    ASSERT_GT(produto(QStringLiteral("Cadeira de reunião São Paulo"), QStringLiteral("CAD-2"),
                      QStringLiteral("7891234567901"), false),
              0);
    ASSERT_FALSE(HasFatalFailure());
    naturezaECondicao();
    vendedor();
    ASSERT_FALSE(HasFatalFailure());
    const long t = venda();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_GT(t, 0);
    EXPECT_EQ(numero("SELECT COUNT(*) FROM TransacaoProduto WHERE TransacaoID = ? AND ValorAliquotaICMS = 12",
                     {qlonglong(t)}),
              2);

    iniciarAutoridade();
    ASSERT_FALSE(HasFatalFailure());
    auto& g = ui::formulario<frmNFeGerenciador>();
    ui::teste::mostrar(&g);
    g.ativar();
    parametrosNFe(g);
    ASSERT_FALSE(HasFatalFailure());
    notaFiscal(g, t);
    ASSERT_FALSE(HasFatalFailure());
    fechar(g);
    baixarParcela(t);
}

} // namespace
