#include "nfe/geracao.h"

#include "calc/consultas.h"
#include "common/execucao.h"
#include "common/globais.h"
#include "common/gravacao.h"
#include "common/nulos.h"
#include "common/relogio.h"
#include "nfe/conferencia_totais.h"
#include "nfe/formatacao_xml.h"
#include "nfe/gravacao_xml.h"
#include "nfe/registro_nfe.h"
#include "platform/arquivos/caminhos.h"
#include "platform/db/conexao.h"
#include "platform/nfe/servico/certificados.h"
#include "platform/segredos/instalacao.h"
#include "common/log_sistema.h"
#include "transactions/tipos_venda.h"

#include <QFile>
#include <QRandomGenerator>

namespace nfe {

namespace {

FabricaServicoNFe fabricaDefinida;
SorteioCodigoNFe sorteioDefinido;

const QString kTituloJanela = QStringLiteral("Gerando e Validando Arquivo");

// "Erro número ..., Descrição: ..." of a failure inside the run.
void mostrarFalha(const std::exception& e, ObservadorGeracao& obs)
{
    int numero = 0;
    QString descricao = QString::fromUtf8(e.what());
    if (const auto* bd = dynamic_cast<const db::ErroBD*>(&e)) {
        numero = bd->codigoNativo();
        descricao = bd->descricao();
    } else if (const auto* g = dynamic_cast<const ErroGeracao*>(&e)) {
        descricao = g->descricao();
    }
    obs.mostrarErro(QStringLiteral("Erro número ") + QString::number(numero) + QStringLiteral(", Descrição: ")
                    + descricao);
}

// The state words of the invoice rows a new file may not replace.
QString situacaoQueImpede(long transacaoID)
{
    db::Recordset rs = calc::consultar(QStringLiteral("SELECT SituacaoID, Cancelado FROM NotaFiscal WHERE TransacaoID = ?"),
                                       {qlonglong(transacaoID)});
    for (; !rs.eof(); rs.moveNext()) {
        if (rs.campo(1).toBool()) return QStringLiteral("cancelada");
        if (QString palavra = transacoes::palavraSituacaoNFe(gfTratarNuloInteiro(rs.campo(0))); !palavra.isEmpty())
            return palavra;
    }
    return {};
}

bool coletar(const DadosGeracao& g, DocumentoNFe& d, DadosEmissor& emissor, ObservadorGeracao& obs)
{
    const AvisoRecusa recusar = [&](const QString& mensagem, bool erroPasso1) {
        obs.mostrarErro(mensagem);
        if (erroPasso1) obs.mostrarPasso(1, false);
    };
    return mfMontarIdeEmitDest(g, d, emissor, recusar) && mfObterDadosProdutos(g, d, recusar)
           && Gerar_dados_autorizacao_baixa_XML(g, d) && mfObterDadosTotais(g, d) && mfObterDadosCobranca(g, d);
}

void gravarArquivo(const QString& caminho, const QByteArray& bytes)
{
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() || !f.flush())
        throw ErroGeracao(QStringLiteral("Não foi possível gravar o arquivo ") + caminho + QStringLiteral(": ") + f.errorString());
}

// Every write of the run: one database transaction, committed only when each
// statement succeeded. A database error reaches the run's error box.
bool registrar(const DadosGeracao& g, qint16 permissao, const QString& chave, long serieNF, const RegistroCobr& cobr)
{
    return comum::gravarEmTransacaoRepassando([&] {
        QString numero = g.numero;
        int r = mfInsereNumeroNFe(g.transacaoID, numero, g, permissao);
        if (r == kSqlExecutado)
            r = gfExecutarSQL(QStringLiteral(
                                  "UPDATE NotaFiscal SET SituacaoID = ?, ChaveNFe = ? WHERE TransacaoID = ?"),
                              permissao, true, {g.tipoEmissao == 2 ? 22 : 17, chave, qlonglong(g.transacaoID)});
        if (r == kSqlExecutado)
            r = gfExecutarSQL(QStringLiteral("UPDATE Transacao SET SerieNFID = ? WHERE TransacaoID = ?"), permissao,
                              true, {qlonglong(serieNF), qlonglong(g.transacaoID)});
        for (const Parcela& p : cobr.dup) {
            if (r != kSqlExecutado) break;
            r = gfExecutarSQL(QStringLiteral("UPDATE Lancamento SET NumeroDocumento = ? WHERE LancamentoID = ?"),
                              permissao, true, {p.nDup, qlonglong(p.lancamentoID)});
        }
        return r == kSqlExecutado;
    });
}

} // namespace

void gfDefinirFabricaServicoNFe(FabricaServicoNFe pfFabrica) { fabricaDefinida = std::move(pfFabrica); }
void gfDefinirSorteioCodigoNFe(SorteioCodigoNFe pfSorteio) { sorteioDefinido = std::move(pfSorteio); }

long mfObterCodigoNumerico(long plTransacaoID, long plSerie, long plNumero)
{
    // The key: cUF(2) AAMM(4) CNPJ(14) mod(2) serie(3) nNF(9) tpEmis(1) cNF(8) cDV(1).
    const QString anterior = calc::primeiroValor(QStringLiteral("SELECT ChaveNFe FROM NotaFiscal WHERE TransacaoID = ?"),
                                                 {qlonglong(plTransacaoID)})
                                 .toString()
                                 .trimmed();
    bool ok = anterior.size() == 44;
    for (QChar c : anterior) ok = ok && c.isDigit();
    if (ok && anterior.mid(22, 3).toLong() == plSerie && anterior.mid(25, 9).toLong() == plNumero)
        return anterior.mid(35, 8).toLong();
    const auto sortear = [] {
        return sorteioDefinido ? sorteioDefinido() : long(QRandomGenerator::system()->bounded(100000000));
    };
    long codigo = sortear() % 100000000;
    // The authority refuses a code equal to the number.
    for (int i = 0; i < 8 && codigo == plNumero % 100000000; ++i) codigo = sortear() % 100000000;
    if (codigo == plNumero % 100000000) codigo = (codigo + 1) % 100000000;
    return codigo;
}

QString gfPastaArquivosNFe() { return arquivos::juntarCaminho(arquivos::pastaPrograma(), QStringLiteral("nfe\\arquivos")); }
QString gfPastaLotesNFe() { return arquivos::juntarCaminho(arquivos::pastaPrograma(), QStringLiteral("nfe\\lotes")); }

nfeservice::ConfiguracaoServico gfConfiguracaoServicoNFe()
{
    nfeservice::ConfiguracaoServico c;
    const QString nome = calc::primeiroValor(QStringLiteral("SELECT NumeroCertificado FROM ConfiguracaoNFe WHERE UnidadeOperacionalID = ?"),
                                             {qlonglong(calc::unidadeAtual())})
                             .toString()
                             .trimmed();
    if (!nome.isEmpty()) {
        // NumeroCertificado is the serial the picker chose among those the certificate tool imported.
        const sefaz::CertificadoAssinatura a = sefaz::certificadoParaAssinatura(nome, gfHoje());
        c.certificado = a.arquivo.isEmpty() ? QStringLiteral("%1 (%2)").arg(nome, a.motivo) : a.arquivo;
        c.senhaCertificado = a.senha;
    }
    c.pastaSchemas = nfeservice::pastaSchemasInstalados();
    c.pastaLotes = gfPastaLotesNFe();
    return c;
}

int mfInsereNumeroNFe(long plTransacaoID, QString& psNumeroNotaFiscal, const DadosGeracao& g, qint16 piPermissao)
{
    psNumeroNotaFiscal = gfCompletarZeros(psNumeroNotaFiscal.trimmed().toLongLong(), 6);
    db::Recordset anterior = calc::consultar(
        QStringLiteral("SELECT NumeroNota, ChaveNFe, Protocolo, RetornoSefaz FROM NotaFiscal WHERE TransacaoID = ? AND SituacaoID = 20"),
        {qlonglong(plTransacaoID)});
    for (; !anterior.eof(); anterior.moveNext()) {
        const int r = gfGravarLogSistema(kTituloJanela, QStringLiteral("NFe rejeitada gerada de novo"), QDate(), plTransacaoID, 0,
                                         QStringLiteral("NF-e %1 chave %2 protocolo %3 retorno %4")
                                             .arg(anterior.campo(0).toString(), anterior.campo(1).toString(),
                                                  anterior.campo(2).toString(), anterior.campo(3).toString()));
        if (r != kSqlExecutado) return r;
    }
    int r = gfExecutarSQL(QStringLiteral("DELETE FROM NotaFiscal WHERE TransacaoID = ?"), piPermissao, true, {qlonglong(plTransacaoID)});
    if (r != kSqlExecutado) return r;
    const QDate data = mfPegarDataVenda(plTransacaoID);
    const QDate saida = QDate::fromString(g.dataSaida.trimmed(), QStringLiteral("dd/MM/yyyy"));
    QString hora = g.horaSaida.trimmed();
    hora.remove(QLatin1Char(':'));
    const QString numero = psNumeroNotaFiscal;
    return gfInserirComNovoID(QStringLiteral("NotaFiscal"), [&](long chave) {
        return gfExecutarSQL(QStringLiteral("INSERT INTO NotaFiscal (NotaFiscalID, TransacaoID, DataEmissao, DataEntradaSaida, "
                                            "HoraEntradaSaida, NumeroNota, UnidadeOperacionalID) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                             piPermissao, true,
                             {qlonglong(chave), qlonglong(plTransacaoID), data, saida.isValid() ? QVariant(saida) : QVariant(),
                              hora, numero, qlonglong(calc::unidadeAtual())});
    });
}

bool msGerarNotaUnica(const DadosGeracao& pDados, qint16 piPermissao, ObservadorGeracao& obs)
{
    std::unique_ptr<nfeservice::ServicoNFe> servico =
        fabricaDefinida ? fabricaDefinida() : std::make_unique<nfeservice::NfeService>(gfConfiguracaoServicoNFe());
    try {
        if (const QString situacao = situacaoQueImpede(pDados.transacaoID); !situacao.isEmpty()) {
            obs.mostrarErro(QStringLiteral("NFe já está ") + situacao
                            + QStringLiteral(", não sendo possível nova geração do arquivo"));
            return false;
        }
        DadosGeracao g = pDados;
        g.ambiente = gfLerRegistro(HKEY_CURRENT_USER, QStringLiteral("nfe"), QStringLiteral("Ambiente"));
        const QString versao = gfLerRegistro(HKEY_CURRENT_USER, QStringLiteral("nfe"), QStringLiteral("VerProc"));
        const QString tipoImpressao = gfLerRegistro(HKEY_CURRENT_USER, QStringLiteral("nfe"), QStringLiteral("TipoDanfe"));
        // The series is recorded last: checked here, before anything is written.
        bool serieNumero = false;
        const long serieNF = gfLerRegistro(HKEY_CURRENT_USER, QStringLiteral("nfe"), QStringLiteral("idSerie")).trimmed().toLong(&serieNumero);
        if (!serieNumero)
            throw ErroGeracao(QStringLiteral("A série da NF-e (idSerie) não está nas configurações da NF-e deste usuário."));

        DocumentoNFe d;
        DadosEmissor emissor;
        if (!coletar(g, d, emissor, obs)) return false;

        // Step 1: the key.
        const QString chave = servico->GeraChaveAcesso(emissor.codigoUF, d.ide.dhEmi, emissor.cpfCnpj, d.ide.mod.toInt(),
                                                       d.ide.serie.toInt(), d.ide.nNF.toLong(), g.tipoEmissao, d.ide.cNF.toLong());
        if (chave.size() != 44) throw ErroGeracao(QStringLiteral("Não foi possível gerar a chave de acesso da NF-e."));
        d.ide.cDV = chave.right(1);
        d.ide.tpAmb = g.ambiente;
        d.ide.tpImp = tipoImpressao;
        const QString nomeChave = QStringLiteral("NFe") + chave;
        const QString arquivo = arquivos::juntarCaminho(gfPastaArquivosNFe(), nomeChave + QStringLiteral(".xml"));
        if (QFile::exists(arquivo)) QFile::remove(arquivo);
        obs.mostrarPasso(1, true);

        // Step 2: the file, once its totals hold.
        {
            const QByteArray documento = GeraNFe(d, versao, nomeChave);
            if (const QString motivo = mfConferirTotaisNFe(documento); !motivo.isEmpty()) {
                obs.definirRetorno(QString());
                obs.acrescentarRetorno(motivo, true);
                obs.mostrarPasso(2, false);
                obs.mostrarErro(motivo);
                return false;
            }
            gravarArquivo(arquivo, documento);
        }
        // The text and the items are written: their memory serves the signature's tree, the run's largest.
        d.detProd = QList<ItemNFe>();
        obs.definirRetorno(QStringLiteral("Arquivo XML gerado com sucesso.\n"));
        obs.definirChave(chave);
        obs.mostrarPasso(2, true);

        // Step 3: the signature.
        const QString assinatura = servico->AssinaXML(arquivo, QStringLiteral("infNFe"));
        if (!assinatura.contains(QLatin1String("sucesso"))) {
            obs.acrescentarRetorno(QStringLiteral("Nota Fiscal Eletrônica NÃO FOI ASSINADA.\n") + assinatura, true);
            obs.mostrarPasso(3, false);
            return false;
        }
        obs.mostrarPasso(3, true);
        obs.acrescentarRetorno(QStringLiteral("Nota Fiscal Eletrônica ASSINADA com sucesso.\n"), false);

        // Step 4: the schemas.
        const QString assinado = arquivos::juntarCaminho(gfPastaArquivosNFe(), QStringLiteral("assinado"), nomeChave + QStringLiteral("-assinado.xml"));
        const QString validacao = servico->ValidaXML(assinado, QStringLiteral("nfe_v3.10.xsd"), -1);
        if (validacao != QLatin1String("OK")) {
            QFile::remove(assinado);
            obs.acrescentarRetorno(QStringLiteral("Arquivo xml NÃO FOI ASSINADA\n") + validacao, true);
            obs.mostrarPasso(4, false);
            return false;
        }
        obs.mostrarPasso(4, true);
        obs.acrescentarRetorno(QStringLiteral("Arquivo xml VALIDADO com sucesso\n"), false);

        // Step 5: the batch.
        if (servico->GeraLote(assinado, g.numero.trimmed().toLong()).isEmpty()) {
            obs.acrescentarRetorno(QStringLiteral("Não foi possível gerar o lote\n"), true);
            obs.mostrarPasso(5, false);
            return false;
        }
        obs.mostrarPasso(5, true);
        obs.acrescentarRetorno(QStringLiteral("Lote gerado com sucesso\n"), false);
        obs.definirChave(chave);

        if (!registrar(g, piPermissao, chave, serieNF, d.cobr)) {
            obs.acrescentarRetorno(QStringLiteral("A base de dados NÃO FOI ATUALIZADA."), true);
            return false;
        }
        obs.acrescentarRetorno(QStringLiteral("Atualizado a base de dados com sucesso."), false);
        return true;
    } catch (const std::exception& e) {
        mostrarFalha(e, obs);
        return false;
    }
}

} // namespace nfe
