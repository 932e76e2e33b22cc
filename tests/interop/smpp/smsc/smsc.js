// A message centre for the tests, on the npm package smpp. It accepts the password "secret", answers every request,
// and writes each PDU that it receives, as the package decoded it, as one line of JSON. Submissions to a few
// addresses make it act: "receipt" brings a delivery receipt and then a UCS-2 message, "ping" an enquire_link of its
// own, "bye" an unbind of its own.
//
//     node smsc.js PORT [KEY CERT]
const fs = require('fs');
const smpp = require('smpp');

const [port, keyFile, certFile] = process.argv.slice(2);
const options = keyFile ? { key: fs.readFileSync(keyFile), cert: fs.readFileSync(certFile) } : {};

const shown = ['system_id', 'password', 'system_type', 'interface_version', 'service_type', 'source_addr',
  'destination_addr', 'esm_class', 'data_coding', 'registered_delivery', 'number_of_dests', 'message_id',
  'sar_msg_ref_num', 'sar_total_segments', 'sar_segment_seqnum', 'command_status'];

function describe(pdu) {
  const line = { command: pdu.command, sequence: pdu.sequence_number };
  for (const field of shown)
    if (field in pdu)
      line[field] = pdu[field];
  if (pdu.dest_address)
    line.dest_address = pdu.dest_address.map((d) => d.destination_addr || d.dl_name);
  for (const field of ['short_message', 'message_payload']) {
    const value = pdu[field];
    if (!value)
      continue;
    const message = Buffer.isBuffer(value) ? value : value.message;
    line[field] = Buffer.isBuffer(message) ? message.toString('hex') : message;
    if (value.udh)
      line.udh = value.udh.map((element) => element.toString('hex'));
  }
  return line;
}

let ids = 0;
const server = smpp.createServer(options, (session) => {
  session.on('pdu', (pdu) => console.log(JSON.stringify(describe(pdu))));
  session.on('error', () => {});
  const bind = (pdu) =>
    session.send(pdu.response(pdu.password === 'secret' ? {} : { command_status: smpp.ESME_RINVPASWD }));
  for (const command of ['bind_transceiver', 'bind_transmitter', 'bind_receiver'])
    session.on(command, bind);
  session.on('enquire_link', (pdu) => session.send(pdu.response()));
  session.on('unbind', (pdu) => {
    session.send(pdu.response());
    session.close();
  });
  for (const command of ['submit_sm', 'submit_multi', 'data_sm']) {
    session.on(command, (pdu) => {
      const id = 'm' + ++ids;
      session.send(pdu.response({ message_id: id }));
      const to = pdu.destination_addr || '';
      if (to === 'receipt') {
        session.deliver_sm({ source_addr: 'receipt', destination_addr: pdu.source_addr, esm_class: 4,
          short_message: 'id:' + id + ' stat:DELIVRD', receipted_message_id: id });
        session.deliver_sm({ source_addr: '4477', destination_addr: pdu.source_addr, data_coding: 8,
          short_message: { message: 'Grüße €' } });
      } else if (to === 'ping') {
        session.enquire_link();
      } else if (to === 'bye') {
        session.unbind();
      }
    });
  }
  session.on('query_sm', (pdu) =>
    session.send(pdu.response({ message_id: pdu.message_id, final_date: '', message_state: 2, error_code: 0 })));
  session.on('replace_sm', (pdu) => session.send(pdu.response()));
  session.on('cancel_sm', (pdu) => session.send(pdu.response()));
});
server.listen(Number(port), '127.0.0.1');
