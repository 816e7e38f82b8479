#include "nfe/tests/apoio_nfe.h"

#include "calc/difal.h"
#include "calc/impostos_produto.h"
#include "calc/totais.h"
#include "common/formatacao.h"
#include "common/globais.h"
#include "common/nulos.h"
#include "common/relogio.h"
#include "nfe/geracao.h"
#include "nfe/ind_ie_dest.h"
#include "nfe/tests/regras_autoridade.h"
#include "schema/fixture/consulta_teste.h"
#include "platform/arquivos/caminhos.h"
#include "platform/nfe/tests/certificado_teste.h"
#include "platform/registro/registro.h"
#include "platform/ui/dialogos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <gtest/gtest.h>

namespace nfe::teste {

namespace {

constexpr long kUnidade = 7;
constexpr long kCentroCusto = 1;
constexpr long kEstadoSP = 1;
constexpr long kEstadoGO = 17;

db::Conexao& con() { return *goConexao; }

long proximo(const QString& tabela, const QString& chave)
{
    db::Recordset rs = con().consultar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(chave, tabela));
    return rs.eof() ? 1 : long(gfTratarNuloInteiro(rs.campo(0))) + 1;
}

// The component itself, with the authority's rules checked on what its schema
// validation accepts.
class ServicoConferido : public nfeservice::NfeService {
public:
    ServicoConferido(const nfeservice::ConfiguracaoServico& c, AmbienteNFe& ambiente) : NfeService(c), ambiente_(ambiente) {}
    QString ValidaXML(const QString& arquivo, const QString& schema, int tipo) override
    {
        const QString r = NfeService::ValidaXML(arquivo, schema, tipo);
        QFile f(arquivo);
        if (r == QLatin1String("OK") && ambiente_.conferirRegras && f.open(QIODevice::ReadOnly))
            for (const QString& v : violacoesRegrasAutoridade(f.readAll())) ambiente_.violacoesRegras << QFileInfo(arquivo).fileName() + QStringLiteral(": ") + v;
        return r;
    }

private:
    AmbienteNFe& ambiente_;
};

} // namespace

QDateTime momentoTeste() { return QDateTime(QDate(2024, 3, 15), QTime(10, 20, 30), Qt::OffsetFromUTC, -3 * 3600); }

AmbienteNFe::AmbienteNFe()
{
    for (const char* p : {"nfe/arquivos/assinado", "nfe/lotes", "certificados"}) QDir(programa_.path()).mkpath(QString::fromLatin1(p));
    pastaAnterior_ = arquivos::pastaPrograma();
    arquivos::definirPastaPrograma(programa_.path());
    // The settings store of this test's user alone.
    xdgAnterior_ = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(usuario_.path()));
    gfDefinirRelogio(momentoTeste());
    gdtDataTrabalho = momentoTeste().date();
    registro::Registro().regravarChave(QStringLiteral("nfe"), {{QStringLiteral("Ambiente"), QStringLiteral("2")},
                                                               {QStringLiteral("VerProc"), QStringLiteral("3.10")},
                                                               {QStringLiteral("TipoDanfe"), QStringLiteral("1")},
                                                               {QStringLiteral("IdSerie"), QStringLiteral("20")}});
    configuracao.certificado = nfeservice::teste::certificadoTeste().pfx;
    configuracao.senhaCertificado = nfeservice::teste::certificadoTeste().senha;
    configuracao.pastaSchemas = nfeservice::teste::pastaSchemasTeste();
    configuracao.pastaLotes = pasta(QStringLiteral("nfe/lotes"));
    gfDefinirFabricaServicoNFe([this] { return std::make_unique<ServicoConferido>(configuracao, *this); });
    gfDefinirSorteioCodigoNFe([] { return kCodigoNumerico; });
}

AmbienteNFe::~AmbienteNFe()
{
    gfDefinirFabricaServicoNFe(nullptr);
    gfDefinirSorteioCodigoNFe(nullptr);
    gfDefinirRelogio(QDateTime());
    arquivos::definirPastaPrograma(pastaAnterior_);
    if (xdgAnterior_.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", xdgAnterior_);
}

QString AmbienteNFe::pasta(const QString& relativo) const { return relativo.isEmpty() ? programa_.path() : programa_.filePath(relativo); }

void AmbienteNFe::gravarRegistro(const QString& nome, const QString& valor, const QString& chave)
{
    registro::Registro().gravar(chave, nome, valor);
}

QString AmbienteNFe::arquivoNFe(const QString& chave) const { return pasta(QStringLiteral("nfe/arquivos/NFe") + chave + QStringLiteral(".xml")); }

QString AmbienteNFe::arquivoAssinado(const QString& chave) const
{
    return pasta(QStringLiteral("nfe/arquivos/assinado/NFe") + chave + QStringLiteral("-assinado.xml"));
}

long CenarioNFe::inserir(const QString& tabela, const QString& chave, const QVariantMap& colunas)
{
    QVariantMap c = colunas;
    long id = c.value(chave).toLongLong();
    if (!c.contains(chave)) {
        id = proximo(tabela, chave);
        c.insert(chave, qlonglong(id));
    }
    const QStringList nomes = c.keys();
    QVariantList valores;
    for (const QString& n : nomes) valores << c.value(n);
    con().executar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(tabela, nomes.join(QStringLiteral(", ")), QStringList(nomes.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                   valores);
    return id;
}

void CenarioNFe::executar(const QString& sql, const QVariantList& p) { con().executar(sql, p); }

long CenarioNFe::local(const QString& bairro, const QString& cidade, long estadoID, long ibge, const QString& ddd)
{
    const long c = inserir(QStringLiteral("Cidade"), QStringLiteral("CidadeID"),
                           {{QStringLiteral("Descricao"), cidade}, {QStringLiteral("EstadoID"), qlonglong(estadoID)}, {QStringLiteral("PrefixoDDD"), ddd}, {QStringLiteral("CidadeIBGE"), qlonglong(ibge)}, {QStringLiteral("UnidadeOperacionalID"), qlonglong(kUnidade)}});
    return inserir(QStringLiteral("Bairro"), QStringLiteral("BairroID"),
                   {{QStringLiteral("Descricao"), bairro}, {QStringLiteral("CidadeID"), qlonglong(c)}, {QStringLiteral("UnidadeOperacionalID"), qlonglong(kUnidade)}});
}

CenarioNFe::CenarioNFe()
{
    bairroSaoPaulo_ = local(QStringLiteral("Sé"), QStringLiteral("São Paulo"), kEstadoSP, 3550308, QStringLiteral("11"));
    bairroGoiania_ = local(QStringLiteral("Setor Central"), QStringLiteral("Goiânia"), kEstadoGO, 5208707, QStringLiteral("62"));
    inserir(QStringLiteral("Pais"), QStringLiteral("PaisID"),
            {{QStringLiteral("PaisID"), 2}, {QStringLiteral("Descricao"), QStringLiteral("Argentina")}, {QStringLiteral("PaisIBGE"), 639}, {QStringLiteral("UnidadeOperacionalID"), qlonglong(kUnidade)}});
    const long ex = inserir(QStringLiteral("Estado"), QStringLiteral("EstadoID"),
                            {{QStringLiteral("Nome"), QStringLiteral("Exterior")}, {QStringLiteral("UF"), QStringLiteral("EX")}, {QStringLiteral("PaisID"), 2}, {QStringLiteral("EstadoIBGE"), 99}, {QStringLiteral("UnidadeOperacionalID"), qlonglong(kUnidade)}});
    bairroExterior_ = local(QStringLiteral("Centro"), QStringLiteral("Buenos Aires"), ex, 9999999, QString());

    executar(QStringLiteral("UPDATE Pessoa SET Nome = ?, NomeFantasia = ?, CpfCnpj = ?, IeRg = ? WHERE PessoaID = 7"),
             {QStringLiteral("Empresa de São Paulo Ltda"), QStringLiteral("Loja Paulista"), QStringLiteral("12345678000195"),
              QStringLiteral("111.222.333.444")});
    inserir(QStringLiteral("PessoaEndereco"), QStringLiteral("PessoaEnderecoID"),
            {{QStringLiteral("PessoaID"), 7}, {QStringLiteral("TipoEnderecoID"), 2}, {QStringLiteral("Logradouro"), QStringLiteral("Rua das Flores")}, {QStringLiteral("Numero"), QStringLiteral("100")}, {QStringLiteral("Cep"), QStringLiteral("01001000")}, {QStringLiteral("BairroID"), qlonglong(bairroSaoPaulo_)}, {QStringLiteral("Telefone1"), QStringLiteral("33334444")}, {QStringLiteral("UnidadeOperacionalID"), qlonglong(kUnidade)}});
    executar(QStringLiteral("UPDATE Configuracao SET OptanteSimplesFederal = 3, LeiTransparenciaFiscal = 1 WHERE ClienteID = 7"));
    inserir(QStringLiteral("ConfiguracaoNFe"), QStringLiteral("UnidadeOperacionalID"),
            {{QStringLiteral("UnidadeOperacionalID"), qlonglong(kUnidade)}, {QStringLiteral("FusoHorario"), 3}});
    inserir(QStringLiteral("UnidadeMedida"), QStringLiteral("UnidadeMedidaID"),
            {{QStringLiteral("UnidadeMedidaID"), 1}, {QStringLiteral("Descricao"), QStringLiteral("Unidade")}, {QStringLiteral("Simbologia"), QStringLiteral("un")}, {QStringLiteral("UnidadeOperacionalID"), qlonglong(kUnidade)}});
    classe_ = inserir(QStringLiteral("ClassificacaoFiscal"), QStringLiteral("ClassificacaoFiscalID"),
                      {{QStringLiteral("Codigo"), QStringLiteral("8471.30.12")}, {QStringLiteral("Descricao"), QStringLiteral("Computadores")}, {QStringLiteral("ExTipi"), QStringLiteral("0")}, {QStringLiteral("UnidadeOperacionalID"), qlonglong(kUnidade)}});
}

long CenarioNFe::pessoa(const Parte& p, long bairro)
{
    const long id = inserir(QStringLiteral("Pessoa"), QStringLiteral("PessoaID"),
                            {{QStringLiteral("Nome"), p.nome}, {QStringLiteral("TipoPessoaID"), p.tipoPessoa}, {QStringLiteral("CpfCnpj"), p.cpfCnpj}, {QStringLiteral("IeRg"), p.ie}, {QStringLiteral("Email"), p.email.isEmpty() ? QVariant() : QVariant(p.email)}, {QStringLiteral("Suframa"), p.suframa.isEmpty() ? QVariant() : QVariant(p.suframa)}, {QStringLiteral("Estrangeiro"), p.estrangeiro ? 1 : 0}, {QStringLiteral("CodigoEstrangeiro"), p.codigoEstrangeiro}, {QStringLiteral("NomeFantasia"), p.nomeFantasia}, {QStringLiteral("SituacaoID"), 1}, {QStringLiteral("UnidadeOperacionalID"), qlonglong(kUnidade)}});
    if (bairro > 0)
        inserir(QStringLiteral("PessoaEndereco"), QStringLiteral("PessoaEnderecoID"),
                {{QStringLiteral("PessoaID"), qlonglong(id)}, {QStringLiteral("TipoEnderecoID"), 2}, {QStringLiteral("Logradouro"), QStringLiteral("Rua Anhanguera")}, {QStringLiteral("Numero"), QStringLiteral("55")}, {QStringLiteral("BairroID"), qlonglong(bairro)}, {QStringLiteral("UnidadeOperacionalID"), qlonglong(kUnidade)}});
    return id;
}

long CenarioNFe::natureza(const QString& codigo, const QString& abreviacao)
{
    return inserir(QStringLiteral("Natureza"), QStringLiteral("NaturezaID"),
                   {{QStringLiteral("Codigo"), codigo}, {QStringLiteral("Descricao"), abreviacao}, {QStringLiteral("Abreviacao"), abreviacao}, {QStringLiteral("UnidadeOperacionalID"), qlonglong(kUnidade)}});
}

long CenarioNFe::produto(const QString& codigo, const QString& descricao, const QString& ean, long classe)
{
    return inserir(QStringLiteral("Produto"), QStringLiteral("ProdutoID"),
                   {{QStringLiteral("Codigo"), codigo}, {QStringLiteral("Descricao"), descricao}, {QStringLiteral("CodigoBarra"), ean.isEmpty() ? QVariant() : QVariant(ean)}, {QStringLiteral("ClassificacaoFiscalID"), qlonglong(classe < 0 ? classe_ : classe)}, {QStringLiteral("UnidadeMedidaID"), 1}, {QStringLiteral("UnidadeOperacionalID"), qlonglong(kUnidade)}, {QStringLiteral("CentroCustoID"), qlonglong(kCentroCusto)}});
}

long CenarioNFe::transacao(const Cabecalho& c)
{
    QVariantMap col = {{QStringLiteral("TipoTransacaoID"), qlonglong(c.tipoTransacao)}, {QStringLiteral("SituacaoID"), 1}, {QStringLiteral("SensoID"), qlonglong(c.senso)}, {QStringLiteral("Data"), momentoTeste().date()}, {QStringLiteral("NaturezaID"), qlonglong(c.natureza)}, {QStringLiteral("PessoaID"), qlonglong(c.pessoa)}, {QStringLiteral("Logradouro"), c.logradouro}, {QStringLiteral("Numero"), c.numero}, {QStringLiteral("Complemento"), c.complemento.isEmpty() ? QVariant() : QVariant(c.complemento)}, {QStringLiteral("Cep"), c.cep}, {QStringLiteral("BairroID"), qlonglong(c.bairro)}, {QStringLiteral("Telefone1"), c.telefone}, {QStringLiteral("ConsumidorFinal"), c.consumidorFinal ? 1 : 0}, {QStringLiteral("UnidadeOperacionalID"), qlonglong(kUnidade)}, {QStringLiteral("CentroCustoID"), qlonglong(kCentroCusto)}, {QStringLiteral("ModeloNFID"), 55}, {QStringLiteral("SerieNFID"), 20}, {QStringLiteral("ModalidadeFreteID"), 9}, {QStringLiteral("NFePagamento"), 0}, {QStringLiteral("TipoAtendimentoId"), 1}, {QStringLiteral("OutrasInformacoes"), QStringLiteral(".")}, {QStringLiteral("InfFisco"), QStringLiteral(".")}, {QStringLiteral("PesoBruto"), QStringLiteral("12,34567")}, {QStringLiteral("PesoLiquido"), QStringLiteral("10")}};
    // As the transaction save stores it.
    bool fisica = false;
    const QString uf = schema::teste::texto(con(), QStringLiteral("SELECT U.UF FROM (Bairro B INNER JOIN Cidade C ON C.CidadeID = B.CidadeID) "
                                                                  "INNER JOIN Estado U ON U.EstadoID = C.EstadoID WHERE B.BairroID = ?"),
                                            {qlonglong(c.bairro)});
    col.insert(QStringLiteral("NFeIndIEDest"), gfObterIndIEDest(c.pessoa, uf, fisica));
    for (auto it = c.colunas.begin(); it != c.colunas.end(); ++it) col.insert(it.key(), it.value());
    return inserir(QStringLiteral("Transacao"), QStringLiteral("TransacaoID"), col);
}

long CenarioNFe::linha(long transacao, const Linha& l)
{
    double aliquotaICMS = l.aliquotaICMS, margem = l.margemST;
    double valorIPI = 0, valorICMS = 0, valorST = 0, baseICMS = 0, baseST = 0, baseIPI = 0;
    gfCalcularImpostosProduto(transacao, l.valorUnitario, l.quantidade, l.aliquotaIPI, aliquotaICMS, valorIPI, valorICMS, 0, 0,
                              margem, valorST, baseICMS, baseST, baseIPI, l.produto, kEstadoSP);
    const double bruto = gfArredondar(l.valorUnitario * l.quantidade, 2);
    QVariantMap col = {
        {QStringLiteral("TransacaoID"), qlonglong(transacao)}, {QStringLiteral("ProdutoID"), qlonglong(l.produto)}, {QStringLiteral("NaturezaID"), qlonglong(l.natureza)}, {QStringLiteral("Quantidade"), l.quantidade}, {QStringLiteral("ValorUnitario"), l.valorUnitario}, {QStringLiteral("ValorTotal"), bruto}, {QStringLiteral("ICMSSituacaoTributaria"), l.situacao}, {QStringLiteral("ModalidadeBaseICMSID"), 4}, {QStringLiteral("ValorAliquotaICMS"), aliquotaICMS}, {QStringLiteral("ValorICMS"), gfArredondar(valorICMS, 2)}, {QStringLiteral("ValorBaseCalculoICMS"), gfArredondar(baseICMS, 2)}, {QStringLiteral("ValorAliquotaIPI"), l.aliquotaIPI}, {QStringLiteral("ValorIPI"), gfArredondar(valorIPI, 2)}, {QStringLiteral("ValorBaseCalculoIPI"), gfArredondar(baseIPI, 2)}, {QStringLiteral("ValorBaseCalculoICMSSubst"), gfArredondar(baseST, 2)}, {QStringLiteral("ValorICMSSubst"), gfArredondar(valorST, 2)}, {QStringLiteral("PercentualMVAST"), margem}, {QStringLiteral("TributacaoIPIID"), l.tributacaoIPI}, {QStringLiteral("IPICodigoEnquadramento"), QStringLiteral("999")}, {QStringLiteral("TributacaoPISID"), l.tributacaoPIS}, {QStringLiteral("TributacaoCOFINSID"), l.tributacaoCOFINS}, {QStringLiteral("PISBase"), l.aliquotaPIS > 0 ? bruto : 0.0}, {QStringLiteral("PISAliquota"), l.aliquotaPIS}, {QStringLiteral("PISValor"), gfArredondar(bruto * l.aliquotaPIS / 100, 2)}, {QStringLiteral("COFINSBase"), l.aliquotaCOFINS > 0 ? bruto : 0.0}, {QStringLiteral("COFINSAliquota"), l.aliquotaCOFINS}, {QStringLiteral("COFINSValor"), gfArredondar(bruto * l.aliquotaCOFINS / 100, 2)}, {QStringLiteral("SNAliquotaICMS"), l.aliquotaSN}, {QStringLiteral("SNValorICMS"), gfArredondar(bruto * l.aliquotaSN / 100, 2)}, {QStringLiteral("ValorImpostos"), gfArredondar(bruto * 0.3145, 2)}, {QStringLiteral("IIValor"), 0.0}, {QStringLiteral("UnidadeOperacionalID"), qlonglong(kUnidade)}, {QStringLiteral("CentroCustoID"), qlonglong(kCentroCusto)}};
    if (l.estadoDIFAL > 0) {
        double fcp = 0, base = 0, interna = 0, inter = 0, partilha = 0, vFcp = 0, vDestino = 0, vOrigem = 0;
        gfCalcularDIFAL(bruto, fcp, base, interna, inter, partilha, vFcp, vDestino, vOrigem, l.estadoDIFAL, momentoTeste().date());
        const std::pair<const char*, double> difal[] = {{"pFCPUFDest", fcp}, {"vBCUFDest", base}, {"pICMSUFDest", interna}, {"pICMSInter", inter}, {"pICMSInterPart", partilha}, {"vFCPUFDest", vFcp}, {"vICMSUFDest", vDestino}, {"vICMSUFRemet", vOrigem}};
        for (const auto& [coluna, valor] : difal) col.insert(QLatin1String(coluna), valor);
    }
    for (auto it = l.colunas.begin(); it != l.colunas.end(); ++it) col.insert(it.key(), it.value());
    const long id = inserir(QStringLiteral("TransacaoProduto"), QStringLiteral("TransacaoProdutoID"), col);
    totalizar(transacao);
    return id;
}

void CenarioNFe::totalizar(long transacao)
{
    EXPECT_EQ(gfAtualizarTotaisProdutos(QStringLiteral("Transacao"), transacao, 1), 0);
    EXPECT_EQ(gfAtualizarTotalTransacao(QStringLiteral("Transacao"), transacao, 1), 0);
}

long CenarioNFe::titulo(long transacao, const QDate& vencimento, double valor)
{
    return inserir(QStringLiteral("Lancamento"), QStringLiteral("LancamentoID"),
                   {{QStringLiteral("TransacaoID"), qlonglong(transacao)}, {QStringLiteral("SituacaoID"), 5}, {QStringLiteral("SensoLancamentoID"), 1}, {QStringLiteral("DataVencimento"), vencimento}, {QStringLiteral("ValorOriginal"), valor}, {QStringLiteral("UnidadeOperacionalID"), qlonglong(kUnidade)}, {QStringLiteral("CentroCustoID"), qlonglong(kCentroCusto)}});
}

long CenarioNFe::declaracao(long transacao, long linha, const QString& numero, const QList<AdicaoTeste>& adicoes)
{
    const long di = inserir(QStringLiteral("TransacaoExterior"), QStringLiteral("TransacaoExteriorID"),
                            {{QStringLiteral("TransacaoID"), qlonglong(transacao)}, {QStringLiteral("TransacaoProdutoID"), qlonglong(linha)}, {QStringLiteral("NumeroDI"), numero}, {QStringLiteral("DataRegistro"), QDate(2024, 3, 1)}, {QStringLiteral("DataAduaneiro"), QDate(2024, 3, 5)}, {QStringLiteral("LocalAduaneiro"), QStringLiteral("Porto de Santos")}, {QStringLiteral("CodigoExportador"), QStringLiteral("EXP-01")}, {QStringLiteral("EstadoID"), qlonglong(kEstadoSP)}, {QStringLiteral("tpViaTransp"), 1}, {QStringLiteral("vAFRMM"), 12.5}, {QStringLiteral("tpIntermedio"), 1}, {QStringLiteral("UnidadeOperacionalID"), qlonglong(kUnidade)}});
    for (const AdicaoTeste& a : adicoes)
        inserir(QStringLiteral("TransacaoExteriorAdicoes"), QStringLiteral("TransacaoExteriorAdicoesID"),
                {{QStringLiteral("TransacaoExteriorID"), qlonglong(di)}, {QStringLiteral("NumeroAdicao"), a.numero}, {QStringLiteral("CodigoFabricante"), a.fabricante}, {QStringLiteral("ValorDesconto"), a.desconto}});
    return di;
}

DadosGeracao dadosGeracao(long transacaoID, long numero)
{
    DadosGeracao g;
    g.transacaoID = transacaoID;
    g.serie = QStringLiteral("1");
    g.numero = QString::number(numero).rightJustified(6, QLatin1Char('0'));
    g.fuso = QStringLiteral("-03:00");
    g.tipoTransacao = QStringLiteral("S");
    g.tipoEmissao = 1;
    g.nfeFinalidade = 1;
    g.ambiente = QStringLiteral("2");
    return g;
}

} // namespace nfe::teste

#include "platform/ui/servicos.h"
#include "schema/fixture/consulta_teste.h"

#include <QFile>

namespace nfe::teste {

void TesteNFe::SetUp()
{
    TesteComBaseDados::SetUp();
    ui::definirServicos(&janela);
    ambiente = std::make_unique<AmbienteNFe>();
    cenario = std::make_unique<CenarioNFe>();
}

void TesteNFe::TearDown()
{
    EXPECT_TRUE(ambiente->violacoesRegras.isEmpty()) << ambiente->violacoesRegras.join(QLatin1Char('\n')).toStdString();
    cenario.reset();
    ambiente.reset();
    ui::definirServicos(nullptr);
    TesteComBaseDados::TearDown();
}

long TesteNFe::numero(const QString& sql, const QVariantList& p) { return schema::teste::numero(conexao(), sql, p); }
QString TesteNFe::texto(const QString& sql, const QVariantList& p) { return schema::teste::texto(conexao(), sql, p); }

QByteArray TesteNFe::ler(const QString& arquivo) const
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace nfe::teste

#include "platform/db/erro.h"

namespace nfe::teste {

FalhaNaGravacao::FalhaNaGravacao(const QString& trecho)
{
    vigia_->falharEm = trecho;
    vigia_->tipoFalha = db::TipoErro::Integridade;
    vigia_->mensagemFalha = QStringLiteral("Falha simulada do banco de dados.");
}

} // namespace nfe::teste

namespace nfe::teste {

void ObservadorGravado::mostrarErro(const QString& texto)
{
    erros << texto;
    ui::dialogos().mensagem(texto, ui::Botoes::Ok, ui::Icone::Critico, gsUsuario);
}

} // namespace nfe::teste
