// The employee register as a user drives it: the party and its roles, the
// employment and bank tab, the commercial address, the three lists, the record
// sheet, and the seller it gives the client register.
#include "parties/telas/frmFunci.h"
#include "parties/telas/frmcli.h"
#include "parties/telas/painel_endereco.h"
#include "parties/telas/painel_preferencias.h"
#include "schema/fixture/relatorio_teste.h"
#include "schema/fixture/exemplos_teste.h"

#include "common/globais.h"
#include "platform/ui/caixamascara.h"
#include "platform/ui/combo.h"
#include "platform/ui/grade.h"
#include "platform/ui/grupos.h"
#include "platform/ui/janelas.h"
#include "platform/ui/teste/tela.h"

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

using namespace ui::teste;

constexpr long kBanco = 500;
const QString kCpf = QStringLiteral("52998224725");

class CadastroFuncionarios : public relatorios::teste::TesteRelatorio {
protected:
    void SetUp() override
    {
        TesteRelatorio::SetUp();
        schema::teste::inserirPessoa(conexao(), {.id = kBanco,
                                                 .nome = QStringLiteral("Banco do Brasil"),
                                                 .situacao = 1,
                                                 .classes = {7}});
        executar(QStringLiteral("INSERT INTO PessoaBanco (PessoaID, UnidadeOperacionalID) VALUES (?, 7)"),
                 {qlonglong(kBanco)});
        executar(QStringLiteral("INSERT INTO MotivoAcerto (MotivoAcertoID, Descricao, UnidadeOperacionalID) VALUES (901, 'Promoção', 7)"));
        executar(QStringLiteral("INSERT INTO GrauInstrucao (GrauInstrucaoID, Descricao) VALUES (901, 'Superior')"));
        executar(QStringLiteral("INSERT INTO Funcao (FuncaoID, Descricao) VALUES (901, 'Vendedor Externo')"));
    }

    frmFunci& abrir()
    {
        auto& f = ui::formulario<frmFunci>();
        mostrar(&f);
        return f;
    }
    void aba(frmFunci& f, int i)
    {
        ASSERT_TRUE(f.SSTab1->isTabEnabled(i)) << i;
        f.SSTab1->setCurrentIndex(i);
        processarEventos();
    }
    // A natural person ready to save, an employee and a seller.
    void preencherPessoa(frmFunci& f, const QString& nome, const QString& cpf)
    {
        f.SSTab1->setCurrentIndex(0);
        f.txtCNPJ->definirTexto(cpf);
        f.cmbRazao->setEditText(nome);
        f.txtIE->setText(QStringLiteral("12.345.678-9"));
        ASSERT_TRUE(escolherTexto(f.cmbAtividade, QStringLiteral("Solteiro")));
        f.chkFuncionario->setChecked(true);
        f.chkVendedor->setChecked(true);
    }
    long gravarPessoa(frmFunci& f)
    {
        f.SSTab1->setCurrentIndex(0);
        confirmarGravacao();
        clicar(f.btnGravar);
        return f.pessoaCarregada();
    }
    // Every field the employment checks ask of a CLT employee.
    void preencherContratacao(frmFunci& f, int sexo, const QString& reservista)
    {
        aba(f, 1);
        ASSERT_TRUE(escolherTexto(f.cmbBanco, QStringLiteral("Banco do Brasil")));
        f.txtAgencia->setText(QStringLiteral("0123"));
        f.txtNumeroConta->setText(QStringLiteral("45678-9"));
        f.txtRegistro->setText(QStringLiteral("77"));
        f.txtInscricao->definirTexto(QStringLiteral("12345678901"));
        f.txtDataAdmissao->definirTexto(QStringLiteral("02/03/2020"));
        f.txtCTPS->setText(QStringLiteral("1234"));
        f.txtSerieCTPS->setText(QStringLiteral("001"));
        f.txtDataCTPS->definirTexto(QStringLiteral("05/03/2020"));
        f.txtPercentualComissao->definirTexto(QStringLiteral("12,5"));
        f.txtReservista->setText(reservista);
        f.txtDataFerias->definirTexto(QStringLiteral("01/02/2021"));
        escolher(f.cboSexo, sexo - 1);
        f.txtSalario->definirTexto(QStringLiteral("2.350,75"));
        f.txtDataSalario->definirTexto(QStringLiteral("01/01/2021"));
        ASSERT_TRUE(escolherTexto(f.cboMotivo, QStringLiteral("Promoção")));
        ASSERT_TRUE(escolherTexto(f.cmbInstrucao, QStringLiteral("Superior")));
        ASSERT_TRUE(escolherTexto(f.cmbFuncao, QStringLiteral("Vendedor Externo")));
        f.txtDataFuncao->definirTexto(QStringLiteral("02/03/2020"));
        f.txtDataNascimento->definirTexto(QStringLiteral("14/07/1990"));
        f.txtNDependente->setText(QStringLiteral("2"));
        f.txtNaturalidade->setText(QStringLiteral("Goiânia"));
        f.txtNaturalidadeUF->setText(QStringLiteral("GO"));
        f.txtTituloEleitor->setText(QStringLiteral("123456"));
        f.txtTituloEleitorZona->setText(QStringLiteral("12"));
        f.txtTituloEleitorSecao->setText(QStringLiteral("345"));
        f.txtMae->setText(QStringLiteral("Maria d'Ajuda"));
        f.txtPai->setText(QStringLiteral("José"));
    }
    QString funcionario(const char* coluna, long id)
    {
        return texto(QStringLiteral("SELECT %1 FROM PessoaFuncionario WHERE PessoaID = ?").arg(QLatin1String(coluna)),
                     {qlonglong(id)});
    }
    void inserirAtividade(long id, const char* descricao)
    {
        executar(QStringLiteral("INSERT INTO Atividade (AtividadeID, Descricao) VALUES (?, ?)"),
                 {qlonglong(id), QString::fromUtf8(descricao)});
    }
};

TEST_F(CadastroFuncionarios, FuncionarioComContratacaoEnderecoEListasEncontradoAlteradoEExcluido)
{
    frmFunci& f = abrir();
    EXPECT_FALSE(f.SSTab1->isTabEnabled(1));
    preencherPessoa(f, QStringLiteral("Joana da Silva"), kCpf);
    f.txtCodigo->setText(QStringLiteral("F-10"));
    const long id = gravarPessoa(f);
    ASSERT_GT(id, 7);
    EXPECT_TRUE(f.btnExcluir->isEnabled());
    EXPECT_FALSE(f.btnImprimir->isEnabled()); // only once loaded again
    EXPECT_FALSE(f.SSTab1->isTabEnabled(5));
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Pessoa_ClassePessoa WHERE PessoaID = ?"), {qlonglong(id)}), 2);

    preencherContratacao(f, 2, QString());
    confirmarGravacao();
    clicar(f.btnGravarComplemento);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("Gravação efetuada com êxito."));
    EXPECT_EQ(numero(QStringLiteral("SELECT BancoID FROM PessoaDadoBancario WHERE PessoaID = ?"), {qlonglong(id)}), kBanco);
    EXPECT_EQ(funcionario("PercentualComissao", id), QStringLiteral("12.5"));
    EXPECT_EQ(funcionario("NumeroInscricao", id), QStringLiteral("12345678901"));
    EXPECT_EQ(funcionario("NomeMae", id), QStringLiteral("Maria d'Ajuda"));
    EXPECT_EQ(funcionario("DataDemissao", id), QString());
    EXPECT_EQ(texto(QStringLiteral("SELECT DataNascimento FROM Pessoa WHERE PessoaID = ?"), {qlonglong(id)}),
              QStringLiteral("1990-07-14"));

    // Commercial address.
    aba(f, 2);
    pessoas::PainelEndereco* e = f.endereco;
    EXPECT_EQ(e->lblTelefone1->text(), QStringLiteral("Fones"));
    e->txtLogradouro->setText(QStringLiteral("Rua Goiás"));
    e->txtNumero->setText(QStringLiteral("10"));
    e->txtCep->definirTexto(QStringLiteral("74000000"));
    ASSERT_TRUE(escolherTexto(e->cmbEstado, QStringLiteral("São Paulo")));
    executar(QStringLiteral("INSERT INTO Cidade (CidadeID, Descricao, EstadoID, UnidadeOperacionalID) VALUES (901, 'Campinas', 1, 7)"));
    executar(QStringLiteral("INSERT INTO Bairro (BairroID, Descricao, CidadeID, UnidadeOperacionalID) VALUES (901, 'Cambuí', 901, 7)"));
    ASSERT_TRUE(escolherTexto(e->cmbCidade, QStringLiteral("Campinas")));
    ASSERT_TRUE(escolherTexto(e->cmbBairro, QStringLiteral("Cambuí")));
    e->txtTelefone1->setText(QStringLiteral("3333-4444"));
    e->txtPontoReferencia->setText(QStringLiteral("Perto da praça"));
    confirmarGravacao();
    clicar(e->btnGravar);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM PessoaEndereco WHERE PessoaID = ? AND TipoEnderecoID = 2 "
                                    "AND BairroID = 901"),
                     {qlonglong(id)}),
              1);

    // Activities and education.
    inserirAtividade(50, "Violão");
    aba(f, 3);
    ASSERT_TRUE(escolherTexto(f.cmbAtividadeExercida, QStringLiteral("Violão")));
    confirmarGravacao();
    clicar(f.btnGravarAtividade);
    EXPECT_EQ(janela.rodape.trimmed(), QString());
    EXPECT_EQ(f.grdAtividade->textoMatriz(1, 1), QStringLiteral("Violão"));
    ASSERT_TRUE(escolherTexto(f.cmbAtividadeExercida, QStringLiteral("Violão")));
    clicar(f.btnGravarAtividade);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("Registro já existe no banco de dados central."));
    EXPECT_EQ(f.grdAtividade->linhas(), 2);
    aba(f, 4);
    f.txtInstituicao->setText(QStringLiteral("Universidade Federal de Goiás"));
    f.txtCurso->setText(QStringLiteral("Música"));
    f.txtAnoConclusao->setText(QStringLiteral("2012"));
    confirmarGravacao();
    clicar(f.btnGravarHistorico);
    EXPECT_EQ(f.grdHistorico->textoMatriz(1, 3), QStringLiteral("2012"));

    // Found again by code, by CPF and by name, with every tab back.
    aba(f, 0);
    clicar(f.btnLimpar);
    EXPECT_FALSE(f.SSTab1->isTabEnabled(1));
    f.txtCodigo->setText(QStringLiteral("F-10"));
    clicar(f.btnBuscarCodigo);
    EXPECT_EQ(f.pessoaCarregada(), id);
    EXPECT_TRUE(f.btnImprimir->isEnabled());
    EXPECT_EQ(f.cmbBanco->texto(), QStringLiteral("Banco do Brasil"));
    EXPECT_EQ(f.txtCTPS->text(), QStringLiteral("1234"));
    EXPECT_EQ(f.txtDataNascimento->texto(), QStringLiteral("14/07/1990"));
    EXPECT_EQ(f.endereco->txtLogradouro->text(), QStringLiteral("Rua Goiás"));
    EXPECT_EQ(f.grdHistorico->linhas(), 2);
    clicar(f.btnLimpar);
    f.txtCNPJ->definirTexto(kCpf);
    clicar(f.btnBuscarCNPJ);
    EXPECT_EQ(f.pessoaCarregada(), id);
    clicar(f.btnLimpar);
    f.cmbRazao->setEditText(QStringLiteral("Joana"));
    ASSERT_TRUE(escolherTexto(f.cmbRazao, QStringLiteral("Joana da Silva")));
    EXPECT_EQ(f.pessoaCarregada(), id);

    f.cmbRazao->setEditText(QStringLiteral("Joana da Silva Souza"));
    f.chkVendedor->setChecked(false);
    EXPECT_EQ(gravarPessoa(f), id);
    EXPECT_EQ(texto(QStringLiteral("SELECT Nome FROM Pessoa WHERE PessoaID = ?"), {qlonglong(id)}),
              QStringLiteral("Joana da Silva Souza"));
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Pessoa_ClassePessoa WHERE PessoaID = ?"), {qlonglong(id)}), 1);

    // The lists hold the employee row: emptied first, the delete goes through.
    aba(f, 3);
    clicarCelula(f.grdAtividade, 1, 1);
    EXPECT_TRUE(f.btnExcluirAtividade->isEnabled());
    confirmarExclusao();
    clicar(f.btnExcluirAtividade);
    aba(f, 4);
    clicarCelula(f.grdHistorico, 1, 1);
    confirmarExclusao();
    clicar(f.btnExcluirHistorico);
    aba(f, 0);
    confirmarExclusao();
    clicar(f.btnExcluir);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM Pessoa WHERE PessoaID = ?"), {qlonglong(id)}), 0);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM PessoaFuncionario WHERE PessoaID = ?"), {qlonglong(id)}), 0);
    EXPECT_EQ(f.pessoaCarregada(), 0);
}

// The salary typed in Brazilian notation is stored as the number, comes back when the
// employee is opened again, and prints on the record sheet from there.
TEST_F(CadastroFuncionarios, SalarioDigitadoGravadoEMostradoAoReabrir)
{
    frmFunci& f = abrir();
    preencherPessoa(f, QStringLiteral("Joana da Silva"), kCpf);
    const long id = gravarPessoa(f);
    preencherContratacao(f, 2, QString());
    substituirTexto(f.txtSalario, QStringLiteral("2.345,67"));
    confirmarGravacao();
    teclar(f.txtSalario, Qt::Key_Return);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("Gravação efetuada com êxito."));
    EXPECT_EQ(funcionario("Salario", id), QStringLiteral("2345.67"));

    aba(f, 0);
    clicar(f.btnLimpar);
    EXPECT_EQ(f.txtSalario->texto(), QString());
    f.txtCNPJ->definirTexto(kCpf);
    clicar(f.btnBuscarCNPJ);
    ASSERT_EQ(f.pessoaCarregada(), id);
    EXPECT_EQ(f.txtSalario->texto(), QStringLiteral("2345,67"));

    EXIGIR_PDFTOTEXT();
    const QString pdf = esperarImpressao(QStringLiteral("ficha.pdf"));
    clicar(f.btnImprimir);
    const QString t = textoPdf(pdf);
    EXPECT_TRUE(t.contains(QStringLiteral("Sálario: R$ 2.345,67"))) << t.toStdString();
}

TEST_F(CadastroFuncionarios, ChecagensDaPessoa)
{
    frmFunci& f = abrir();
    preencherPessoa(f, QStringLiteral("Sem Classe"), kCpf);
    f.chkFuncionario->setChecked(false);
    f.chkVendedor->setChecked(false);
    clicar(f.btnGravar);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("Pelo menos uma Classe deve ser selecionada."));
    EXPECT_EQ(f.pessoaCarregada(), 0);

    // A CPF held by any other party is refused, the caption glued to the message.
    schema::teste::inserirPessoa(
        conexao(), {.id = 400, .nome = QStringLiteral("Cliente"), .tipoPessoa = 1, .situacao = 1, .cpfCnpj = kCpf});
    f.chkFuncionario->setChecked(true);
    clicar(f.btnGravar);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("C.P.F.já existe no banco de dados central."));

    // A legal entity needs its trade name.
    clicar(f.btnLimpar);
    clicar(f.optTipoPessoa->opcao(1));
    EXPECT_EQ(f.lblCNPJ->text(), QStringLiteral("C.N.P.J."));
    f.txtCNPJ->definirTexto(QStringLiteral("11222333000181"));
    f.cmbRazao->setEditText(QStringLiteral("Serviços Ltda"));
    f.txtIE->setText(QStringLiteral("ISENTO"));
    f.chkColaborador->setChecked(true);
    clicar(f.btnGravar);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("O campo \"Fantasia\" precisa ser informado."));
    // Switching to Física empties what only a firm has.
    f.txtFantasia->setText(QStringLiteral("Serviços"));
    clicar(f.optTipoPessoa->opcao(0));
    EXPECT_EQ(f.txtFantasia->text(), QString());
    EXPECT_FALSE(f.txtFantasia->isEnabled());
}

TEST_F(CadastroFuncionarios, FotoGuardaSoOCaminhoDeUmArquivoQueAbre)
{
    QImage imagem(8, 8, QImage::Format_RGB32);
    imagem.fill(Qt::blue);
    const QString caminho = pdf(QStringLiteral("foto de São Paulo.bmp"));
    ASSERT_TRUE(imagem.save(caminho));
    frmFunci& f = abrir();
    preencherPessoa(f, QStringLiteral("Com Foto"), kCpf);
    roteiro().esperarArquivoAbrir(caminho).comTitulo(QStringLiteral("Localiza arquivos de imagens."));
    clicar(f.btnInserirFoto);
    const long id = gravarPessoa(f);
    EXPECT_EQ(texto(QStringLiteral("SELECT CaminhoFoto FROM Pessoa WHERE PessoaID = ?"), {qlonglong(id)}), caminho);

    // The file is gone: said so on loading, and the next save keeps no path.
    ASSERT_TRUE(QFile::remove(caminho));
    clicar(f.btnLimpar);
    roteiro().esperarMensagem(QStringLiteral("Arquivo de Imagens inválido."));
    f.txtCNPJ->definirTexto(kCpf);
    clicar(f.btnBuscarCNPJ);
    EXPECT_EQ(gravarPessoa(f), id);
    EXPECT_EQ(texto(QStringLiteral("SELECT CaminhoFoto FROM Pessoa WHERE PessoaID = ?"), {qlonglong(id)}), QString());
}

TEST_F(CadastroFuncionarios, ReservistaSoEhExigidoDosHomensCLT)
{
    frmFunci& f = abrir();
    preencherPessoa(f, QStringLiteral("Pessoa"), kCpf);
    const long id = gravarPessoa(f);
    struct Caso {
        int sexo;
        bool clt;
        const char* reservista;
        const char* mensagem; // empty: saved
    } casos[] = {
        {1, true, "", "O campo \"Reservista\" precisa ser informado."},
        {1, true, "12A", "O campo \"Reservista\" precisa ser numérico."},
        {1, true, "123456", ""},
        {2, true, "", ""},
        {2, true, "12A", "O campo \"Reservista\" precisa ser numérico."},
        {1, false, "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sexo * 10 + c.clt);
        preencherContratacao(f, c.sexo, QString::fromLatin1(c.reservista));
        if (!c.clt) clicar(f.optTipo->opcao(1));
        executar(QStringLiteral("UPDATE PessoaFuncionario SET Sexo = Null WHERE PessoaID = ?"), {qlonglong(id)});
        if (*c.mensagem == 0) confirmarGravacao();
        clicar(f.btnGravarComplemento);
        if (*c.mensagem != 0) {
            EXPECT_EQ(janela.rodape.trimmed(), QString::fromUtf8(c.mensagem));
            EXPECT_EQ(funcionario("Sexo", id), QString());
        } else {
            EXPECT_EQ(funcionario("Sexo", id), QString::number(c.sexo));
        }
        clicar(f.optTipo->opcao(0));
    }
}

TEST_F(CadastroFuncionarios, PrestadorDemissaoEDeficiencia)
{
    frmFunci& f = abrir();
    preencherPessoa(f, QStringLiteral("Pessoa"), kCpf);
    const long id = gravarPessoa(f);
    preencherContratacao(f, 1, QStringLiteral("1"));
    f.txtDataDemissao->definirTexto(QStringLiteral("01/01/2019"));
    clicar(f.btnGravarComplemento);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("O campo \"Admissão\" deve ser menor ou igual ao campo \"Demissão\"."));

    // A provider leaves the work card, the certificate and the personal data empty.
    f.txtDataDemissao->definirTexto(QString());
    clicar(f.optTipo->opcao(1));
    EXPECT_EQ(f.txtCTPS->text(), QString());
    EXPECT_FALSE(f.txtCTPS->isEnabled());
    for (ui::CaixaMascara* d : {f.txtDataCTPS, f.txtDataFerias}) d->definirTexto(QString());
    for (QLineEdit* t : {f.txtReservista, f.txtNaturalidade, f.txtTituloEleitor, f.txtMae, f.txtPai}) t->clear();
    clicar(f.chkPortadorDeficiencia);
    clicar(f.btnGravarComplemento);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("O campo \"Deficiência\" precisa ser informado."));
    clicar(f.chkPortadorDeficiencia);
    confirmarGravacao();
    clicar(f.btnGravarComplemento);
    EXPECT_EQ(funcionario("TipoContratacaoID", id), QStringLiteral("2"));
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM PessoaFuncionario WHERE PessoaID = ? AND NumeroCTPS IS NULL "
                                    "AND DataCTPS IS NULL AND DataFerias IS NULL AND DataDemissao IS NULL AND "
                                    "PortadoraDeficiencia = 0 AND DescricaoDeficiencia IS NULL"),
                     {qlonglong(id)}),
              1);
}

// The clerk types a CPF and presses Enter: the employee comes up; no save check runs.
TEST_F(CadastroFuncionarios, EnterNoCpfProcuraSemGravar)
{
    schema::teste::inserirPessoa(conexao(), {.id = 400,
                                             .nome = QStringLiteral("João de Goiânia"),
                                             .tipoPessoa = 1,
                                             .situacao = 1,
                                             .cpfCnpj = kCpf,
                                             .ieRg = QStringLiteral("1"),
                                             .estadoCivil = 2});
    frmFunci& f = abrir();
    ui::teste::digitarTeclado(f.txtCNPJ, kCpf);
    ui::teste::teclar(f.txtCNPJ, Qt::Key_Return);
    EXPECT_EQ(roteiro().pendentes(), 0);
    EXPECT_EQ(f.pessoaCarregada(), 400);
    EXPECT_EQ(f.cmbRazao->texto(), QStringLiteral("João de Goiânia"));
    EXPECT_TRUE(janela.rodape.trimmed().isEmpty()) << janela.rodape.toStdString();
}

TEST_F(CadastroFuncionarios, ContratacaoDePessoaSemLinhasDeFuncionarioFalha)
{
    // A client of the party register, loaded here by its CPF before any save.
    schema::teste::inserirPessoa(conexao(), {.id = 400,
                                             .nome = QStringLiteral("Cliente"),
                                             .tipoPessoa = 1,
                                             .situacao = 1,
                                             .cpfCnpj = kCpf,
                                             .ieRg = QStringLiteral("1"),
                                             .estadoCivil = 2});
    frmFunci& f = abrir();
    f.txtCNPJ->definirTexto(kCpf);
    clicar(f.btnBuscarCNPJ);
    ASSERT_EQ(f.pessoaCarregada(), 400);
    EXPECT_FALSE(f.chkFuncionario->isChecked());
    preencherContratacao(f, 2, QString());
    confirmarGravacao();
    clicar(f.btnGravarComplemento);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("Erro na gravação do registro."));
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM PessoaDadoBancario WHERE PessoaID = 400")), 0);
    EXPECT_EQ(texto(QStringLiteral("SELECT DataNascimento FROM Pessoa WHERE PessoaID = 400")), QString());
}

TEST_F(CadastroFuncionarios, VendedorCadastradoAquiEscolhidoNasPreferenciasDoCliente)
{
    // A client of the party register; the seller comes from the employee register.
    schema::teste::inserirPessoa(conexao(), {.id = 400,
                                             .nome = QStringLiteral("Cliente de Goiânia"),
                                             .situacao = 1,
                                             .cpfCnpj = QStringLiteral("11222333000181"),
                                             .classes = {1},
                                             .cliente = true});
    frmFunci& f = abrir();
    preencherPessoa(f, QStringLiteral("Vendedora São Paulo"), kCpf);
    const long vendedor = gravarPessoa(f);
    ASSERT_GT(vendedor, 7);

    gsParametro1 = QStringLiteral("CAD");
    auto& cli = ui::formulario<frmcli>();
    mostrar(&cli);
    cli.msMontar(400, {}, {});
    cli.tabCadastro->setCurrentIndex(5);
    processarEventos();
    PainelPreferencias* p = cli.preferencias;
    ASSERT_TRUE(escolherTexto(p->cmbVendedor, QStringLiteral("Vendedora São Paulo")));
    confirmarGravacao();
    clicar(p->btnGravarPreferencia);
    EXPECT_EQ(numero(QStringLiteral("SELECT VendedorID FROM PessoaCliente WHERE PessoaID = 400")), vendedor);
}

TEST_F(CadastroFuncionarios, EmpresasSoDeClientesUmaVezPorResponsavel)
{
    schema::teste::inserirPessoa(conexao(), {.id = 400,
                                             .nome = QStringLiteral("Cliente Ltda"),
                                             .situacao = 1,
                                             .cpfCnpj = QStringLiteral("11222333000181"),
                                             .classes = {1}});
    schema::teste::inserirPessoa(conexao(),
                                 {.id = 401, .nome = QStringLiteral("Fornecedor Ltda"), .situacao = 1, .classes = {4}});
    frmFunci& f = abrir();
    preencherPessoa(f, QStringLiteral("Responsável"), kCpf);
    f.chkResponsavel->setChecked(true);
    const long id = gravarPessoa(f);
    aba(f, 5);
    f.cmbEmpresa->showPopup();
    processarEventos();
    f.cmbEmpresa->hidePopup();
    EXPECT_EQ(f.cmbEmpresa->findText(QStringLiteral("Fornecedor Ltda")), -1);
    ASSERT_TRUE(escolherTexto(f.cmbEmpresa, QStringLiteral("Cliente Ltda")));
    confirmarGravacao();
    clicar(f.btnGravarEmpresa);
    EXPECT_EQ(f.grdEmpresas->textoMatriz(1, 1), QStringLiteral("11.222.333/0001-81"));
    ASSERT_TRUE(escolherTexto(f.cmbEmpresa, QStringLiteral("Cliente Ltda")));
    clicar(f.btnGravarEmpresa);
    EXPECT_EQ(janela.rodape.trimmed(), QStringLiteral("Registro já existe no banco de dados central."));
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM PessoaResponsavel WHERE PessoaID = ?"), {qlonglong(id)}), 1);
    // The header row loads nothing.
    clicarCelula(f.grdEmpresas, 0, 1);
    EXPECT_FALSE(f.btnExcluirEmpresa->isEnabled());
}

TEST_F(CadastroFuncionarios, FichaImpressaComOsCamposDaTelaEAsTresListas)
{
    EXIGIR_PDFTOTEXT();
    frmFunci& f = abrir();
    preencherPessoa(f, QStringLiteral("Joana d'Arc"), kCpf);
    f.chkFuncionario->setChecked(false);
    const long id = gravarPessoa(f);
    inserirAtividade(50, "Violão");
    inserirAtividade(51, "Canto");
    for (long a : {50L, 51L})
        executar(QStringLiteral("INSERT INTO PessoaFuncionarioAtividade (PessoaFuncionarioAtividadeID, "
                                "PessoaFuncionarioID, AtividadeID) VALUES (?, ?, ?)"),
                 {qlonglong(a), qlonglong(id), qlonglong(a)});
    clicar(f.btnLimpar);
    f.txtCNPJ->definirTexto(kCpf);
    clicar(f.btnBuscarCNPJ);
    // What is typed prints, saved or not.
    f.cmbRazao->setEditText(QStringLiteral("Joana d'Arc Lima"));
    aba(f, 0);
    const QString pdf = esperarImpressao(QStringLiteral("ficha.pdf"));
    clicar(f.btnImprimir);
    const QString t = textoPdf(pdf);
    for (const char* trecho :
         {"RELATÓRIO DE FICHA DE FUNCIONÁRIO / COLABORADOR", "Nome/Razão Social: JOANA D'ARC LIMA",
          "CNPJ/CPF: 529.982.247-25", "Estado Cívil: Solteiro", "Classe Pessoa: Vendedor",
          "Tipo de Pessoa: Física", "Portador de Deficiência:: NÃO", "Comissão: 0,00%", "01 - Canto", "02 - Violão",
          "HISTÓRICO ACADÊMICO", "EMPRESAS EM SUAS RESPONSABILIDADE", "DADOS COMPLEMENTARES"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(trecho))) << trecho;
    EXPECT_EQ(relatorios::teste::linhasCom(t, {QStringLiteral("ATIVIDADES DESEMPENHADAS"), QStringLiteral("01 - Canto"),
                                               QStringLiteral("HISTÓRICO ACADÊMICO"),
                                               QStringLiteral("EMPRESAS EM SUAS RESPONSABILIDADE")}),
              (QStringList{QStringLiteral("ATIVIDADES DESEMPENHADAS"), QStringLiteral("01 - Canto"),
                           QStringLiteral("HISTÓRICO ACADÊMICO"), QStringLiteral("EMPRESAS EM SUAS RESPONSABILIDADE")}));
}

} // namespace
