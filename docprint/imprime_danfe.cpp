#include "docprint/imprime_danfe.h"

#include "docprint/configuracao.h"
#include "docprint/danfe_relatorio.h"
#include "docprint/erro.h"
#include "docprint/formatacao.h"
#include "docprint/leitura.h"
#include "platform/arquivos/caminhos.h"
#include "platform/report/erro.h"
#include "platform/report/imagem.h"
#include "platform/report/saidas.h"

#include <QFile>
#include <QFileInfo>

namespace lumidoc {

namespace {

QString tImprimeDanfe(const Registro& r, const char* nome) { return r.texto(QString::fromLatin1(nome)); }

// The file the call works on: the given path, or the one the user picks.
QString escolherXml(const QString& xml, const registro::Registro& registro)
{
    if (!xml.trimmed().isEmpty()) return xml;
    const QString pasta = ReadNfeSetting(registro, QStringLiteral("PathPrincipal"), QStringLiteral("c:\\nfe-app"));
    return ui::dialogos().escolherArquivoAbrir(QStringLiteral("Selecionar NF-e"),
                                               arquivos::juntarCaminho(pasta, QStringLiteral("nfe")),
                                               QStringLiteral("Arquivos XML (*.xml)"));
}

int inteiro(const QString& nome, const QString& texto)
{
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    if (!ok) throw ErroLumidoc(QStringLiteral("'%1' não é um número inteiro válido (%2).").arg(texto, nome));
    return v;
}

// "yyyy-mm-ddThh:mm:ss..." -> "dd/mm/yyyy hh:mm:ss".
QString dataHoraProtocolo(const QString& dh)
{
    return dh.mid(8, 2) + QLatin1Char('/') + dh.mid(5, 2) + QLatin1Char('/') + dh.mid(0, 4) + QLatin1Char(' ')
           + dh.mid(11, 8);
}

QString mensagemContingencia(const QString& tpEmis)
{
    return QStringLiteral("Tipo de emissão incompatível com informado no XML.\rVerificar valor '") + tpEmis
           + QStringLiteral(
               "' da tag 'tpEmis' que deve ser: \r"
               "2 – Contingência FS – emissão em contingência com impressão do DANFE em Formulário de Segurança;\r"
               "4 – Contingência DPEC – Emissão da NF-e com Prévio Registro da DPEC no Ambiente Nacional (DPEC emitida "
               "anteriormente com informações desta nota);\r"
               "5 – Contingência FS-DA - emissão em contingência com impressão do DANFE em Formulário de Segurança "
               "para Impressão de Documento Auxiliar de Documento FiscalEletrônico (FS-DA).");
}

// False when the call ended on a message of its own.
bool executar(const PedidoDanfe& pedido, const registro::Registro& registro, SaidaImpressao& saida)
{
    const QString totalizar = ReadNfeSetting(registro, QStringLiteral("TotalizarCfop"), QStringLiteral("1"));
    const QString logo = ReadNfeSetting(registro, QStringLiteral("DanfeLogo"), QStringLiteral("\\nfe\\logo.jpg"));
    const QString xml = escolherXml(pedido.xml, registro);
    if (!QFileInfo(xml).isFile()) {
        ShowMessageDialog(QStringLiteral("NF-e inexistente!\r") + xml);
        return false;
    }

    OpcoesDanfe opcoes;
    opcoes.contingencia = pedido.contingencia;
    opcoes.registroDpec = pedido.registroDpec;
    opcoes.agruparCfop = totalizar == QLatin1String("1");
    OpcoesLeitura leitura;
    leitura.comProtocolo = !pedido.contingencia;
    leitura.ordenarPorCfop = opcoes.agruparCfop;
    if (!pedido.contingencia) {
        leitura.mascaraQuantidade =
            ReadNfeSetting(registro, QStringLiteral("FormatoItemQtd"), QStringLiteral(",0.####"));
        leitura.mascaraValorUnitario =
            ReadNfeSetting(registro, QStringLiteral("FormatoItemUnt"), QStringLiteral(",0.0000"));
    }

    NotaDanfe nota = lerNotaDanfe(xml, leitura);
    if (nota.vazia) {
        ShowMessageDialog(QStringLiteral(
            "Não foram encontrados dados para emissão do DANFE.\r"
            "Você deve emitir o DANFE através do Arquivo de Distribuição (..\\nfe\\arquivos\\procNFe)."));
        return false;
    }
    const QuadrosDanfe quadros = derivarCabecalho(nota);
    derivarItens(nota);
    const Registro& c = nota.cabecalho;

    CaixaProtocolo protocolo;
    if (!pedido.contingencia) {
        if (tImprimeDanfe(c, "nProt").isEmpty()) {
            ShowMessageDialog(QStringLiteral("Protocolo de autorização de uso não localizado neste XML!\r"
                                             "A emissão do DANFE será cancelada."));
            return false;
        }
        // Only an authorisation lets the goods travel with a DANFE (100, or 150 out of time); a
        // denied NF-e's file carries a protocol number as well.
        const QString situacao = nota.situacaoProtocolo;
        if (!situacao.isEmpty() && situacao != QLatin1String("100") && situacao != QLatin1String("150")) {
            ShowMessageDialog(QStringLiteral("O protocolo deste XML não é de autorização de uso (") + situacao
                              + QStringLiteral(" - ") + nota.motivoProtocolo
                              + QStringLiteral(").\rA emissão do DANFE será cancelada."));
            return false;
        }
        // The protocol authorises the NF-e its chNFe names: one of another key is no authorisation of this one.
        const QString chave = tImprimeDanfe(c, "Id").mid(3).trimmed();
        const QString chaveProtocolo = tImprimeDanfe(c, "chNFe").trimmed();
        if (chaveProtocolo != chave) {
            ShowMessageDialog(QStringLiteral("O protocolo deste XML é da chave ") + chaveProtocolo
                              + QStringLiteral(", não da NF-e ") + chave
                              + QStringLiteral(".\rA emissão do DANFE será cancelada."));
            return false;
        }
        protocolo.linha1 = tImprimeDanfe(c, "nProt");
        protocolo.linha2 = dataHoraProtocolo(tImprimeDanfe(c, "dhRecbto"));
    } else {
        const QString tpEmis = tImprimeDanfe(c, "tpEmis");
        if (tpEmis != QLatin1String("2") && tpEmis != QLatin1String("4") && tpEmis != QLatin1String("5")) {
            ShowMessageDialog(mensagemContingencia(tpEmis));
            return false;
        }
        if (quadros.formularioSeguranca) {
            protocolo.titulo = QStringLiteral("Dados da NF-e:");
            protocolo.linha1 = tImprimeDanfe(c, "calcBarraFSDA");
        }
    }

    const bool paisagem = tImprimeDanfe(c, "tpImp") == QLatin1String("2");
    if (!paisagem) opcoes.canhoto = ReadNfeSetting(registro, QStringLiteral("DanfeCanhoto"), QStringLiteral("1"));
    opcoes.tipoDesconto = ReadNfeSetting(registro, QStringLiteral("DanfeTpDesc"), QStringLiteral("1"));
    if (!paisagem)
        opcoes.totalizadorPisCofins =
            ReadNfeSetting(registro, QStringLiteral("TotalizadorPisCofins"), QStringLiteral("1"));
    opcoes.tamanhoObservacoes = inteiro(QStringLiteral("SizeFontObs"),
                                        ReadNfeSetting(registro, QStringLiteral("SizeFontObs"), QStringLiteral("5")));
    // An empty setting means the DANFE has no logo; a named file must be there.
    if (!logo.trimmed().isEmpty()) {
        const QString arquivo = arquivos::normalizarCaminho(logo);
        if (!QFileInfo(arquivo).isFile()) throw ErroLumidoc(QStringLiteral("Logotipo não encontrado: ") + logo);
        opcoes.logo = report::carregarImagem(arquivo);
        if (opcoes.logo.isNull()) throw ErroLumidoc(QStringLiteral("Não foi possível ler o logotipo: ") + logo);
        opcoes.larguraLogoJpeg = ReadJpegWidth(arquivo);
    }

    DanfeMontado danfe = paisagem ? montarDanfePaisagem(nota, quadros, opcoes, protocolo)
                                  : montarDanfeRetrato(nota, quadros, opcoes, protocolo);
    switch (pedido.tipoSaida) {
    case kSaidaImpressora: saida.imprimir(danfe.gerar()); return true;
    case kSaidaVisualizacao: saida.visualizar(danfe.gerar()); return true;
    case kSaidaPdf: {
        QString destino;
        if (pedido.pdf) {
            destino = *pedido.pdf;
        } else {
            mostrarMensagem(QStringLiteral("Path para gerar arquivo PDF não definido."));
            destino = ui::dialogos().escolherArquivoSalvar(QStringLiteral("Salvar NF-e em PDF"), xml,
                                                           QStringLiteral("Arquivos PDF (*.pdf)"));
            if (destino.isEmpty()) return true;
            if (QFileInfo(destino).suffix().isEmpty()) destino += QStringLiteral(".pdf");
        }
        if (mesmoArquivo(destino, xml)) {
            ShowMessageDialog(QStringLiteral("O arquivo PDF não pode ser o próprio arquivo da NF-e!\r") + destino);
            return false;
        }
        report::salvarPdf(danfe.gerar(), destino);
        return true;
    }
    default:
        // Nothing output is no success.
        ShowMessageDialog(
            QStringLiteral("Tipo de saída inválido: %1.\rInforme 1 (impressora), 2 (arquivo PDF) ou 3 (visualização).")
                .arg(pedido.tipoSaida));
        return false;
    }
}

void erroInesperado(const QString& texto)
{
    try {
        ShowMessageDialog(QStringLiteral("Ocorreu um erro inesperado!\r") + texto);
    } catch (...) {
        // A dialog that cannot be shown must not turn the failure into a crash.
    }
}

} // namespace

bool ImprimeDanfe(const PedidoDanfe& pedido, const registro::Registro& registro, SaidaImpressao& saida)
{
    try {
        return executar(pedido, registro, saida);
    } catch (const ErroLumidoc& e) {
        erroInesperado(e.descricao());
    } catch (const report::ErroRelatorio& e) {
        erroInesperado(e.descricao());
    } catch (const std::exception& e) {
        erroInesperado(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        erroInesperado(QStringLiteral("erro desconhecido"));
    }
    return false;
}

bool ImprimeDPEC(PedidoDanfe pedido, const registro::Registro& registro, SaidaImpressao& saida)
{
    pedido.contingencia = true;
    pedido.registroDpec = pedido.registroDpec.left(255);
    return ImprimeDanfe(pedido, registro, saida);
}

} // namespace lumidoc
